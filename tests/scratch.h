#pragma once

// Scratch directories of the toolkit tests. They lie in the build tree,
// not in the system's temporary folder, and carry the number of the
// process that made them: a process that was killed before it could
// remove its own leaves them to the next test process, which removes
// every one whose process has ended.

#include <string>

// The directory that holds every scratch directory, made if need be.
std::string ScratchRoot();

// Where a failing test keeps the pictures it compared, for a look later.
std::string FailureDir();

// A new, empty directory "<prefix>-<pid>-XXXXXX" under the scratch root;
// "" if none could be made.
std::string NewScratchDir(const std::string& prefix);

// Removes the scratch directories of processes that no longer run.
void RemoveLeftovers();

// Removes dir and everything below it, unwritable directories included.
void RemoveTree(const std::string& dir);

// Takes away a directory's write permission; for root, whom permissions do
// not stop, it sets the immutable flag. False if neither holds.
bool MakeUnwritable(const std::string& dir);

// Undoes MakeUnwritable.
void MakeWritable(const std::string& dir);
