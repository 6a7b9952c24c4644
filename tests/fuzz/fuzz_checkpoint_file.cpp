// libFuzzer target for the checker's checkpoint reader: any file must be read or refused
// with a reason, and a file that is read must write back to one that reads the same.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/bookcheck/checkpoint_file.h"

namespace {

bool same_totals(const quorlan::Checkpoint& a, const quorlan::Checkpoint& b) {
    if (a.done.size() != b.done.size()) return false;
    for (auto i = a.done.begin(), j = b.done.begin(); i != a.done.end(); ++i, ++j) {
        if (i->first != j->first || i->second.positions != j->second.positions ||
            i->second.failures != j->second.failures || i->second.longest != j->second.longest)
            return false;
    }
    return true;
}

// One file per fuzzing process, in the temporary folder.
const std::string& scratch_path() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/fuzz_checkpoint_" +
               std::to_string(::getpid());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    const std::string& path = scratch_path();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const auto read = read_checkpoint(path, error);
    if (!read) {
        if (error.empty()) std::abort();
    } else {
        if (!write_checkpoint(path, *read)) std::abort();
        const auto again = read_checkpoint(path, error);
        if (!again || again->plan != read->plan || again->failures != read->failures ||
            !same_totals(*again, *read))
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
