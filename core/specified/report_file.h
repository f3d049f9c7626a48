#pragma once

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "failure.h"
#include "transformer_design.h"

// The report's file name, relative to the working directory.
inline constexpr const char* kReportFileName = "Результат.txt";

// The report file of one Calculate command. The file is closed when the object
// goes, so a command that ends in a failure leaks no descriptor; what was already
// on disk stays as it is.
class ReportFile {
public:
    explicit ReportFile(std::string path = kReportFileName);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates the file, or truncates it, and holds it open for writing.
    MaybeFailure CreateReport();
    // Writes the 24 lines from the record and closes the file.
    MaybeFailure WriteReport(const TransformerDesign& design);

    const std::string& path() const { return path_; }

private:
    void Abandon();

    std::string path_;
    std::FILE* file_ = nullptr;
};

// The report's 24 lines as Windows-1251 bytes, each ending in CR LF.
std::string ReportBytes(const TransformerDesign& design);

// Reads the whole report back for the view: Windows-1251 decoded to UTF-8, split
// into lines at CR LF, a lone CR or a lone LF. On an open failure the message is
// Cannot open file "<full path>". <system's description>.
struct ReportText {
    std::vector<std::string> lines;
};
std::variant<ReportText, Failure> ReadReportText(const std::string& path = kReportFileName);
