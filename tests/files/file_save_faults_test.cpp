// Every save of whole files walked over its I/O steps: after a failure at any step, the save
// answers false and the folder is exactly as before; after a success it holds exactly the new
// files. No scratch file is ever left behind.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/io_fault_walk.h"
#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

// One save to walk: the folder contents restored before each run, the exact contents expected
// after a run whose save answered true, and the save itself.
struct SaveCase {
  const char* name;
  FolderState before;
  FolderState after;
  std::function<bool(const TempDir&)> save;
};

// Faults can then strike between the pieces of one write, not only before or after it.
const std::string kLong(200000, 'n');  // written in several pieces

const SaveCase kSaves[] = {
    {"save_to_file replaces a file", {{"plan.pro", "old content"}}, {{"plan.pro", kLong}},
     [](const TempDir& dir) { return File::save_to_file(pathText(dir, "plan.pro"), kLong, true); }},
    {"save_to_file creates a file", {{"other", "x"}}, {{"other", "x"}, {"new.txt", "fresh"}},
     [](const TempDir& dir) {
       // This is the wide-path overload with overwriting turned off. The target does not exist
       // yet, so the save may create it.
       return File::save_to_file(pathTextW(dir / "new.txt"), std::string("fresh"), false);
     }},
    {"save_to_file writes wide text", {{"w.txt", "ab"}},
     {{"w.txt", std::string("h\0i\0", 4)}},
     [](const TempDir& dir) {
       // Wide text is stored as two bytes per character, low byte first, with no leading mark:
       // L"hi" becomes the four bytes h, 0, i, 0.
       return File::save_to_file(pathText(dir, "w.txt"), std::wstring(L"hi"), true);
     }},
    {"save_to_file of nothing empties a file", {{"e.bin", "full"}}, {{"e.bin", ""}},
     [](const TempDir& dir) {
       // An empty string is still a save: the file stays in place and becomes zero bytes long.
       return File::save_to_file(pathText(dir, "e.bin"), std::string(), true);
     }},
    {"append_to_file adds a line", {{"a.log", "a"}}, {{"a.log", "a\nb" + kLong}},
     [](const TempDir& dir) { return File::append_to_file(pathText(dir, "a.log"), "b" + kLong, 0); }},
    {"append_to_file starts a file", {}, {{"a.log", "first"}},
     [](const TempDir& dir) { return File::append_to_file(pathText(dir, "a.log"), "first", 0); }},
    {"create_backup_file moves the file aside", {{"plan.pro", "kept"}}, {{"plan.pr$", "kept"}},
     [](const TempDir& dir) {
       // The backup name swaps the extension's last character for $, so plan.pro becomes plan.pr$.
       // The save counts as done only if that name is returned, and the original name is gone
       // afterwards.
       return File::create_backup_file(pathText(dir, "plan.pro")) == pathText(dir, "plan.pr$");
     }},
    {"copy replaces the target", {{"s.dat", kLong}, {"t.dat", "old"}},
     {{"s.dat", kLong}, {"t.dat", kLong}},
     [](const TempDir& dir) {
       // The target must end up holding either all of the long source or its old three bytes,
       // never a mix.
       return File::copy_file_with_deadlock_check(pathText(dir, "s.dat"), pathText(dir, "t.dat"),
                                                  false, 0);
     }},
    {"copy to the next numbered name", {{"s.dat", "one"}, {"s(1).dat", "taken"}},
     {{"s.dat", "one"}, {"s(1).dat", "taken"}, {"s(2).dat", "one"}},
     [](const TempDir& dir) {
       // create_unique_countered_name rewrites name in place. s(1).dat is taken, so s.dat becomes
       // s(2).dat, and the copy then goes to that name.
       std::string name = pathText(dir, "s.dat");
       return File::create_unique_countered_name(name, nullptr) &&
              File::copy_file_with_deadlock_check(pathText(dir, "s.dat"), name, true, 0);
     }},
};

TEST(FileSaveFaults, EverySaveLeavesThePreviousFilesOrTheCompleteNewOnes) {
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // On each run the first lambda resets the folder to the before state, the second performs the
    // save, and the third judges the run by whether the save answered true.
    walkIoFaults([&] { restoreFolder(dir.path(), c.before); }, [&] { return c.save(dir); },
                 [&](const FaultRun& run) {
                   // Any leftover scratch file, or any partly written file, would make the folder
                   // differ from both expected states.
                   EXPECT_EQ(folderState(dir.path()), run.saved ? c.after : c.before);
                 });
  }
}

}  // namespace
