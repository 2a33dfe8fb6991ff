/*
 * Builds the sentences shown when the archive file is loaded, mended, set aside or saved, from
 * paths and reasons given by the caller. The pieces are made to be joined: those that open with a
 * blank follow a finished sentence, and those that open in small letters complete one begun
 * elsewhere, as the why of NotSaved does after its colon. A change to a piece's first blank,
 * capital or final period therefore shows in the joined text.
 */
#include "archive/StoreMessages.h"

#include "archive/DrawArchive.h"

namespace archive::messages {

std::string CannotUse(const std::filesystem::path& archive, const std::string& reason) {
    return "Sortilex cannot use the archive file " + archive.string() + ": " + reason + ". The file is left as it is.";
}

// The size limit is computed from kMaxDraws, but the 32767 is typed into the text and must be
// changed along with that constant.
std::string Oversized(std::uintmax_t size) {
    return "It is " + std::to_string(size) + " bytes long, more than the " +
           std::to_string(DrawArchive::BlockSize(kMaxDraws)) + " bytes of the largest archive (32767 draws).";
}

// The finding follows a period, so it must be a full sentence; the same holds for IsDamaged.
std::string NeededMending(const std::filesystem::path& archive, const std::string& finding) {
    return "The archive file " + archive.string() + " needed mending. " + finding;
}

std::string IsDamaged(const std::filesystem::path& archive, const std::string& finding) {
    return "The archive file " + archive.string() + " is damaged and cannot be used. " + finding;
}

// A read-only reason outweighs loading. Without one, the promise to deal with the file at the next
// start is made only outside loading, since during loading that start is already under way.
std::string LeftAlone(bool loading, const std::string& readOnlyReason) {
    if (!readOnlyReason.empty()) return " It is left as it is: Sortilex runs read-only, as " + readOnlyReason + ".";
    return loading ? " It is left as it is." : " It is left as it is; Sortilex deals with it when it next starts.";
}

// The reason goes inside brackets with more of the sentence after it, so it should come without a
// final period.
std::string NotKeptAside(const std::string& reason) {
    return " The file as it was could not be kept aside (" + reason +
           "), so it stays as it is and nothing will be saved over it; the mended draws are shown.";
}

namespace {
// Brings its own period, so Mended adds none after it.
std::string KeptText(const std::filesystem::path& keptAs) { return "the file as it was is kept as " + keptAs.string() + "."; }
}  // namespace

std::string Mended(const std::filesystem::path& keptAs) { return " It has been mended; " + KeptText(keptAs); }

// Here why closes the message and has to bring its own punctuation.
std::string MendedNotWritten(const std::filesystem::path& keptAs, const std::string& why) {
    return " The mended archive could not be written yet (" + KeptText(keptAs) + ") " + why;
}

std::string MovedAside(const std::filesystem::path& to) {
    return " It has been renamed to " + to.string() + ". The program starts from the built-in history.";
}

std::string NotMovedAside(const std::string& reason) {
    return " It could not be renamed aside (" + reason +
           "), so it stays where it is and will not be overwritten: move it away before saving new draws. "
           "The program starts from the built-in history.";
}

// Gives the reason for a failed attempt to keep a file aside. Taken names are answered first, in
// words of their own; a fault for which InPlace() holds uses the full message, and the others just
// the bare reason.
std::string AsideReason(const base::FileFault& fault) {
    if (fault.step == base::FileFault::Step::NamesTaken) return "every name tried for it is taken";
    if (fault.InPlace()) return fault.Message();
    return fault.Reason();
}

// This and the other Kept texts are clauses with a final period, fit to stand after the colon of
// NotSaved: "The draws could not be saved in …: the archive.bin there is damaged and is kept as it
// is."
std::string KeptUnreadable(const std::string& reason) {
    return "the archive.bin there could not be read, so it is kept as it is (" + reason + ").";
}

std::string KeptNeedsMending() { return "the archive.bin there needs mending and is kept as it is."; }

std::string KeptNotKeptAside(const std::string& reason) {
    return "the archive.bin there needs mending and its original could not be kept aside (" + reason +
           "), so it is kept as it is.";
}

std::string KeptDamaged() { return "the archive.bin there is damaged and is kept as it is."; }

std::string KeptNotMoved(const std::string& reason) {
    return "the archive.bin there is not a valid archive and could not be moved aside (" + reason +
           "), so it is kept as it is. Move it away, then save again.";
}

// The error stands as a sentence of its own after the period.
std::string Inconsistent(const std::string& error) {
    return "The draws were not saved because they are inconsistent. " + error;
}

std::string NotSaved(const std::filesystem::path& archive, const std::string& why) {
    return "The draws could not be saved in " + archive.string() + ": " + why;
}

// The reason follows "as", so it must be a clause in small letters, like the one
// InstanceLock::ReadOnlyReason gives.
std::string RunsReadOnly(const std::string& readOnlyReason) { return "Sortilex runs read-only, as " + readOnlyReason + "."; }

// What happened is set in brackets, so it is a clause without a period, in the form StillHeld
// uses: "… was deleted".
std::string ChangedFolder(const std::filesystem::path& dataDir, const std::string& what) {
    return "The draws were not saved: another program changed the data folder " + dataDir.string() +
           " while this copy of Sortilex was using it (" + what +
           "). Nothing was written. Close any other copy of Sortilex, then restart Sortilex and enter the draws again.";
}

std::string FolderNotMade(const std::string& reason) { return "the folder cannot be made (" + reason + ")."; }

std::string KeptAsItIs(const std::string& reason) { return "the archive.bin there is kept as it is, as " + reason + "."; }

std::string NotReadByThisCopy() { return "an archive.bin that this copy has not read is there; it is kept as it is."; }

// Words a failed save of archive.bin as a clause with its final period, one wording for each step
// that can fail.
std::string WriteFault(const base::FileFault& fault) {
    using Step = base::FileFault::Step;
    // Holds the closing period as well, so cases that append it add none, while those that place
    // fault.Reason() themselves write their own.
    const std::string reason = " (" + fault.Reason() + ").";
    switch (fault.step) {
        case Step::Examine: return "the archive.bin there cannot be examined" + reason;
        case Step::NotAFile: return "the archive.bin there is kept as it is, as " + fault.Reason() + ".";
        case Step::OpenFolder: return "the folder cannot be opened" + reason;
        case Step::Create: return "no temporary file can be made there" + reason;
        case Step::NamesTaken: return "every temporary file name tried is taken.";
        case Step::Write: return "the new archive cannot be written" + reason;
        case Step::KeepOwner:
            return "the archive.bin there is kept as it is: " + fault.what + " (" + fault.Reason() +
                   "). Give it to this user (chown), or run Sortilex as its owner.";
        case Step::KeepMode: return "the archive's mode cannot be kept" + reason;
        case Step::Flush: return "the new archive cannot be flushed to disk" + reason;
        case Step::Replace:
        case Step::Place: return "the new archive cannot take the place of the old one" + reason;
        // Leaves the switch for the return below, which also gives the function a result on every
        // path. With no default here, a compiler that checks switches over enums can point out a
        // step added later.
        case Step::FlushFolder: break;
    }
    return "the folder cannot be flushed to disk" + reason;
}

// Unlike the failures above, the new file is already in place here; only its survival of a power
// cut is uncertain, so the text must not say that the save failed.
std::string WrittenNotFlushed(const std::filesystem::path& archive, const std::string& reason) {
    return "The draws were saved in " + archive.string() + ", but its folder could not be flushed to disk (" + reason +
           "), so they are not yet known to be safe there: they may be lost if the power fails before the system "
           "writes them out.";
}

// Covers a file written ahead of archive.bin, so a failure here leaves the archive itself
// untouched.
std::string BesideNotWritten(const std::filesystem::path& file, const base::FileFault& fault) {
    using Step = base::FileFault::Step;
    // No period here, unlike in WriteFault, because the sentence goes on after what.
    const std::string reason = " (" + fault.Reason() + ")";
    std::string what;
    switch (fault.step) {
        case Step::Write: what = "it cannot be written" + reason; break;
        case Step::Flush: what = "it cannot be flushed to disk" + reason; break;
        case Step::Replace:
        case Step::Place: what = "it cannot take the place of the old one" + reason; break;
        // Steps without a wording of their own fall back on the fault's full message.
        default: what = fault.Message(); break;
    }
    return file.filename().string() + ", which is written before archive.bin, could not be: " + what +
           ". archive.bin is unchanged.";
}

// Opens with a blank and "Its", so it must follow a sentence that names the file kept aside.
std::string SumsNotKeptAside(const std::string& reason) {
    return " Its archive.bin.sums could not be kept beside it (" + reason + ").";
}

}  // namespace archive::messages
