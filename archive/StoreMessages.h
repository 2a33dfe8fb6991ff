#pragma once

// What the archive store tells the person: what Load and Inspect found in the data folder, and
// why a save did not happen. Each says what, where and the system's reason where there is one.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Files.h"

namespace archive::messages {

// ---- What was found ----

// The file could not be opened or read whole ("it cannot be opened: Permission denied").
std::string CannotUse(const std::filesystem::path& archive, const std::string& reason);
// A finding: a file larger than the largest archive.
std::string Oversized(std::uintmax_t size);
std::string NeededMending(const std::filesystem::path& archive, const std::string& finding);
std::string IsDamaged(const std::filesystem::path& archive, const std::string& finding);
// Why the file found is left as it is: Inspect never changes it, nor does a read-only copy
// (readOnlyReason not empty).
std::string LeftAlone(bool loading, const std::string& readOnlyReason);
// The original of a mended file could not be kept aside: why (reason), and what follows.
std::string NotKeptAside(const std::string& reason);
std::string Mended(const std::filesystem::path& keptAs);
std::string MendedNotWritten(const std::filesystem::path& keptAs, const std::string& why);
std::string MovedAside(const std::filesystem::path& to);
std::string NotMovedAside(const std::string& reason);
// The sums of a file kept aside could not be kept beside it.
std::string SumsNotKeptAside(const std::string& reason);
// Why a copy aside or a move aside failed, from its fault.
std::string AsideReason(const base::FileFault& fault);

// ---- Why a save is refused while the file found stays as it is ----

std::string KeptUnreadable(const std::string& reason);
std::string KeptNeedsMending();
std::string KeptNotKeptAside(const std::string& reason);
std::string KeptDamaged();
std::string KeptNotMoved(const std::string& reason);

// ---- Saving ----

std::string Inconsistent(const std::string& error);
// "The draws could not be saved in PATH: " followed by why.
std::string NotSaved(const std::filesystem::path& archive, const std::string& why);
std::string RunsReadOnly(const std::string& readOnlyReason);
// Another program changed the folder since this copy read it (what it did).
std::string ChangedFolder(const std::filesystem::path& dataDir, const std::string& what);
std::string FolderNotMade(const std::string& reason);
std::string KeptAsItIs(const std::string& reason);
std::string NotReadByThisCopy();
// Writing the new archive failed at a step (not FlushFolder, which WrittenNotFlushed says).
std::string WriteFault(const base::FileFault& fault);
// archive.bin has its new draws, but its folder could not be flushed: saved, not yet durable.
std::string WrittenNotFlushed(const std::filesystem::path& archive, const std::string& reason);
// The previous generation or the sums could not be written before archive.bin.
std::string BesideNotWritten(const std::filesystem::path& file, const base::FileFault& fault);

}  // namespace archive::messages
