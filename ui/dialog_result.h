#pragma once
// The ids the program's small dialogs end with, as their buttons are numbered.

namespace quorlan {

constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

}  // namespace quorlan
