#pragma once

#include <string>
#include <vector>

namespace bench {

// One run of the real program as a child process.
struct ChildRun {
    int exitCode = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0;   // user and system time of the child
    long peakKilobytes = 0;  // ru_maxrss of the child
};

// Runs the program with arguments, standard output and error discarded, and waits for it. Its
// peakKilobytes includes the benchmark's own peak (a spawned child starts in its parent's
// address space): see RunAlone.
ChildRun RunProgram(const std::vector<std::string>& arguments);
// The same run through sortilex_program_alone, whose peakKilobytes is the program's alone.
ChildRun RunAlone(const std::vector<std::string>& arguments);

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    // Writes text to a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

}  // namespace bench
