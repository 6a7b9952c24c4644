#pragma once
// The book builder's checkpoint: its tables as a binary file, so a run can stop at any
// moment and resume. Worker processes use the same format for the entries they add.
//
// Layout, little-endian:
//   "QBKGEN02"                 8 bytes
//   entry count, expansions, seconds    3 x u64
//   entries                    count x (u8 kind, u64 key, u8 value), kind as TableKind
//   FNV-1a 64 of all bytes above        u64
//   "END."                     4 bytes
// A file that is shorter or longer than its count says, whose check sum does not match,
// or that holds an entry no table could hold, is refused whole: a resume never starts
// from half a table. (Version 01 held leaf verdicts of another test and is refused.)

#include <string>
#include <unordered_set>
#include <vector>

#include "tools/bookgen/proof_tables.h"

namespace quorlan {

struct CheckpointData {
    std::vector<TableEntry> entries;
    uint64_t expansions = 0;
    uint64_t seconds = 0;
};

// The bytes of a checkpoint.
std::string checkpoint_bytes(const CheckpointData& data);

// Parses checkpoint bytes; on failure error says why and the result is empty.
struct CheckpointRead {
    bool ok = false;
    CheckpointData data;
    std::string error;
};
CheckpointRead parse_checkpoint(const std::string& bytes);

// Whole tables to a file, through a temporary file and a rename so that an interrupted
// write leaves the previous checkpoint in place. False on a write error.
bool write_checkpoint(const std::string& path, const CheckpointData& data);
// The file of checkpoint_of(tables), written without that copy of the tables.
bool write_checkpoint(const std::string& path, const ProofTables& tables);
CheckpointRead read_checkpoint(const std::string& path);

// The tables' entries and totals (journal not included), and the reverse.
CheckpointData checkpoint_of(const ProofTables& tables);
// The same without the leaf verdicts, except those with a key in keep: the solver gives
// them again when asked, so this small file (proofs, disproofs, distrusted positions and
// the verdicts the written book rests on) resumes the build as well, only with more
// solver calls in the searches at first. The form a checkpoint is committed in.
CheckpointData proofs_of(const ProofTables& tables, const std::unordered_set<uint64_t>& keep = {});
void merge_checkpoint(ProofTables& tables, const CheckpointData& data);

}  // namespace quorlan
