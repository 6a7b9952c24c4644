/*
 * Turns the builder's tables into checkpoint bytes and back. Writing, to a string or to a file,
 * feeds an Encoder, which buffers and hashes the pieces and hands them to a sink; its calls must
 * run header, entries, finish. Since the header holds the entry count, that count has to be known
 * before the first entry is written. Reading loads the whole file, checks its size, marks and
 * check sum, and only then decodes the entries. Failures come back as a false bool or as a
 * CheckpointRead with its error set.
 */
#include "tools/bookgen/checkpoint_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <tuple>

namespace quorlan {
namespace {

constexpr std::string_view kMagic = "QBKGEN02";
constexpr std::string_view kEnd = "END.";
constexpr std::size_t kEntryBytes = 10;
// The magic and three u64 make 32 bytes; with the trailer's 12, a checkpoint of no entries is 44
// bytes long and one of 3 entries 74.
constexpr std::size_t kHeaderBytes = 8 + 3 * 8;
constexpr std::size_t kTrailerBytes = 8 + 4;

constexpr uint64_t kFnvBasis = 0xCBF29CE484222325ull;

// FNV-1a 64 of bytes, continued from h.
uint64_t fnv1a(std::string_view bytes, uint64_t h = kFnvBasis) {
    for (const char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

void put_u64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint64_t get_u64(std::string_view in, std::size_t at) {
    uint64_t v = 0;
    // Starts from the top byte, so each shift makes room for the next lower one. The caller has to
    // make sure that the eight bytes from at lie within in.
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(in[at + i]);
    return v;
}

// The layout written piece by piece, so that whole tables go to a file without a copy
// of them in memory (some 3 GB for 90 million entries and their bytes): the sink gets
// the bytes in order, about a megabyte at a time.
class Encoder {
  public:
    explicit Encoder(std::function<bool(std::string_view)> sink) : sink_(std::move(sink)) {
        buffer_.reserve(kChunk + 64);
    }

    void header(uint64_t count, uint64_t expansions, uint64_t seconds) {
        buffer_ += kMagic;
        put_u64(buffer_, count);
        put_u64(buffer_, expansions);
        put_u64(buffer_, seconds);
    }

    void entry(const TableEntry& e) {
        buffer_.push_back(static_cast<char>(e.kind));
        put_u64(buffer_, e.key);
        buffer_.push_back(static_cast<char>(e.value));
        if (buffer_.size() >= kChunk) flush();
    }

    // The check sum and the end mark; false when the sink refused a piece.
    bool finish() {
        flush();
        // The flush before this took every earlier byte into hash_. The sum and the end mark go to
        // the sink unhashed, since the sum covers only what precedes it. The buffer is not cleared
        // afterwards, so finish has to be the last call.
        put_u64(buffer_, hash_);
        buffer_ += kEnd;
        ok_ = sink_(buffer_) && ok_;
        return ok_;
    }

  private:
    static constexpr std::size_t kChunk = 1 << 20;

    void flush() {
        // Continuing from hash_ gives the same sum as one pass over all the bytes, which is how
        // parse_checkpoint computes it.
        hash_ = fnv1a(buffer_, hash_);
        // The sink comes first in the expression, so it still gets the later pieces after a
        // refusal, while ok_ once false stays false.
        ok_ = sink_(buffer_) && ok_;
        buffer_.clear();
    }

    std::function<bool(std::string_view)> sink_;
    std::string buffer_;
    uint64_t hash_ = kFnvBasis;
    bool ok_ = true;
};

// Writes through a temporary file and a rename, so that an interrupted write leaves
// the previous file in place.
bool write_through_temporary(const std::string& path, const std::function<bool(Encoder&)>& encode) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Encoder encoder([&](std::string_view bytes) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return static_cast<bool>(out);
        });
        const bool encoded = encode(encoder);
        // Closing pushes out what the stream still buffers, so a failure there shows in out and
        // stops the rename. If the open failed, the sink's first write already reports it.
        out.close();
        if (!encoded || !out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool encode_data(Encoder& encoder, const CheckpointData& data) {
    encoder.header(data.entries.size(), data.expansions, data.seconds);
    for (const TableEntry& e : data.entries) encoder.entry(e);
    return encoder.finish();
}

std::size_t entry_count(const ProofTables& tables) {
    // Has to cover the same four tables as for_each_entry: the header is written with this count,
    // and parse_checkpoint refuses a file whose size disagrees with it.
    return tables.leaf.size() + tables.proven.size() + tables.disproven.size() + tables.distrusted.size();
}

// Every entry of the tables, in the order of the checkpoint file.
template <typename F>
void for_each_entry(const ProofTables& tables, F&& f) {
    const auto entries_of = [&](const LayeredTable& table, TableKind kind) {
        table.for_each([&](uint64_t key, uint8_t value) { f(TableEntry{kind, key, value}); });
    };
    entries_of(tables.leaf, TableKind::kLeaf);
    entries_of(tables.proven, TableKind::kProven);
    entries_of(tables.disproven, TableKind::kDisproven);
    entries_of(tables.distrusted, TableKind::kDistrusted);
}

CheckpointRead refuse(std::string why) {
    CheckpointRead r;
    r.error = std::move(why);
    return r;
}

}  // namespace

std::string checkpoint_bytes(const CheckpointData& data) {
    std::string out;
    out.reserve(kHeaderBytes + data.entries.size() * kEntryBytes + kTrailerBytes);
    Encoder encoder([&](std::string_view bytes) {
        out += bytes;
        return true;
    });
    encode_data(encoder, data);
    return out;
}

CheckpointRead parse_checkpoint(const std::string& bytes) {
    const std::string_view in(bytes);
    if (in.size() < kMagic.size() || in.substr(0, kMagic.size()) != kMagic) {
        return refuse("not a bookgen checkpoint (bad magic)");
    }
    if (in.size() < kHeaderBytes + kTrailerBytes) return refuse("truncated checkpoint: header incomplete");
    const uint64_t count = get_u64(in, 8);
    // Dividing the size, rather than multiplying count, keeps a huge count from wrapping round and
    // passing the size test. With 74 bytes, (74 - 32) / 10 is 4: a count of 5 stops here, while a
    // count of 4 passes and fails below, where 84 bytes are expected.
    if (count > (in.size() - kHeaderBytes) / kEntryBytes) {
        return refuse("truncated checkpoint: " + std::to_string(in.size()) + " bytes for " +
                      std::to_string(count) + " entries");
    }
    const std::size_t body = kHeaderBytes + count * kEntryBytes;
    if (in.size() != body + kTrailerBytes) {
        return refuse("checkpoint size " + std::to_string(in.size()) + " does not match its " +
                      std::to_string(count) + " entries (expected " + std::to_string(body + kTrailerBytes) +
                      ")");
    }
    if (in.substr(body + 8) != kEnd) return refuse("checkpoint has no end mark");
    if (get_u64(in, body) != fnv1a(in.substr(0, body))) return refuse("checkpoint check sum does not match");

    CheckpointRead r;
    r.data.expansions = get_u64(in, 16);
    r.data.seconds = get_u64(in, 24);
    r.data.entries.reserve(count);
    for (std::size_t at = kHeaderBytes; at < body; at += kEntryBytes) {
        TableEntry e;
        const auto kind = static_cast<uint8_t>(in[at]);
        e.key = get_u64(in, at + 1);
        e.value = static_cast<uint8_t>(in[at + 9]);
        // The check sum shows only that the bytes are as written, so each entry is also held to
        // the range of its kind. Kind 1 may hold 0 to 224, the cells of a 15 by 15 board; kind 0
        // may hold kNoWin as well; kinds 2 and 3 must hold 0.
        const bool cell_or_none = e.value < 225 || e.value == kNoWin;
        if (kind > 3 || (kind == 0 && !cell_or_none) || (kind == 1 && e.value >= 225) ||
            (kind >= 2 && e.value != 0)) {
            return refuse("corrupt checkpoint entry at byte " + std::to_string(at));
        }
        e.kind = static_cast<TableKind>(kind);
        r.data.entries.push_back(e);
    }
    r.ok = true;
    return r;
}

bool write_checkpoint(const std::string& path, const CheckpointData& data) {
    return write_through_temporary(path, [&](Encoder& encoder) { return encode_data(encoder, data); });
}

bool write_checkpoint(const std::string& path, const ProofTables& tables) {
    return write_through_temporary(path, [&](Encoder& encoder) {
        encoder.header(entry_count(tables), tables.expansions, tables.seconds);
        for_each_entry(tables, [&](const TableEntry& e) { encoder.entry(e); });
        return encoder.finish();
    });
}

CheckpointRead read_checkpoint(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot read " + path);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CheckpointRead r = parse_checkpoint(bytes);
    if (!r.ok) r.error = path + ": " + r.error;
    return r;
}

CheckpointData checkpoint_of(const ProofTables& tables) {
    CheckpointData d;
    d.expansions = tables.expansions;
    d.seconds = tables.seconds;
    d.entries.reserve(entry_count(tables));
    for_each_entry(tables, [&](const TableEntry& e) { d.entries.push_back(e); });
    return d;
}

CheckpointData proofs_of(const ProofTables& tables, const std::unordered_set<uint64_t>& keep) {
    CheckpointData d = checkpoint_of(tables);
    std::erase_if(d.entries,
                  [&](const TableEntry& e) { return e.kind == TableKind::kLeaf && !keep.contains(e.key); });
    // In key order the file is the same for the same tables, and compresses a quarter better.
    std::sort(d.entries.begin(), d.entries.end(), [](const TableEntry& a, const TableEntry& b) {
        // A key occurs once in each table, so no two entries compare equal and the order does not
        // depend on how the hash tables were walked.
        return std::tie(a.kind, a.key) < std::tie(b.kind, b.key);
    });
    return d;
}

void merge_checkpoint(ProofTables& tables, const CheckpointData& data) {
    for (const TableEntry& e : data.entries) add_entry(tables, e);
    // The totals are added, not replaced, so merging the same data twice counts its work twice.
    tables.expansions += data.expansions;
    tables.seconds += data.seconds;
}

}  // namespace quorlan
