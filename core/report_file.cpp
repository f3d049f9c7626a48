/*
 * Writes a transformer design as a Windows-1251 text report, and reads such a file back as UTF-8
 * lines. The table kLines pairs captions with design fields, and ReportBytes goes through it in
 * order to build the whole report in memory. A ReportFile holds the open file between CreateReport
 * and WriteReport; a successful write closes it, so another report needs CreateReport again.
 * Failures come back as values holding a message.
 */
#include "report_file.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cp1251.h"
#include "io_error.h"
#include "number_text.h"
#include "platform.h"

namespace {

// The field is a pointer to member, so one constant table serves any design.
struct ReportLine {
    const char* caption;              // UTF-8; written as Windows-1251
    double TransformerDesign::*field; // null for a caption-only line
};

// The captions, blanks included, are those of every report written so far.
constexpr std::array<ReportLine, 24> kLines{{
    {"Задаваемые", nullptr},
    {"Выходная мощность (Вт)= ", &TransformerDesign::OutputPower},
    {"Сопративление нагрузки(Ом)= ", &TransformerDesign::LoadResistance},
    {"Сопротивление анодной нагрузки (Ом)=", &TransformerDesign::AnodeLoadResistance},
    {"Площадь сердечника (кв. см) = ", &TransformerDesign::CoreArea},
    {"Низшая рабочая частота (Гц ) = ", &TransformerDesign::LowestFrequency},
    {"Ток анода (А) =  ", &TransformerDesign::AnodeCurrent},
    {"Длина каркаса (мм) =   ", &TransformerDesign::BobbinLength},
    {"Толщина материала каркаса (мм) = ", &TransformerDesign::BobbinWall},
    {"Толщина изоляции между слоями (мм) =  ", &TransformerDesign::LayerInsulation},
    {"Высота окна (мм) =  ", &TransformerDesign::WindowHeight},
    {"Получаемые", nullptr},
    {"Коэффициент трансформации =", &TransformerDesign::TurnsRatio},
    {"Амплитуда напряжение (В) =  ", &TransformerDesign::AmplitudeVoltage},
    {"Число витков 1 Обмотки =  ", &TransformerDesign::Turns1},
    {"Число витков 2 Обмотки =  ", &TransformerDesign::Turns2},
    {"Ток 2 Обмотки (А) =  ", &TransformerDesign::Current2},
    {"Диаметр 1 Обмотки (мм) =", &TransformerDesign::WireDiameter1},
    {"Диаметр 2 Обмотки (мм) = ", &TransformerDesign::WireDiameter2},
    {"Число витков в слое 1 Обмотки = ", &TransformerDesign::TurnsPerLayer1},
    {"Число слоев 1 Обмотки  =  ", &TransformerDesign::Layers1},
    {"Число витков в слое 2 Обмотки = ", &TransformerDesign::TurnsPerLayer2},
    {"Число слоев 2 Обмотки =", &TransformerDesign::Layers2},
    {"Конец", nullptr},
}};

const std::array<std::string, 24>& Cp1251Captions()
{
    // Converted once, on the first call, and kept in the order of kLines, so one index serves both
    // arrays.
    static const std::array<std::string, 24> captions = [] {
        std::array<std::string, 24> converted;
        for (size_t i = 0; i < kLines.size(); ++i)
            converted[i] = Utf8ToCp1251(kLines[i].caption);
        return converted;
    }();
    return captions;
}

std::string ReportLineBytes(size_t index, const TransformerDesign& design)
{
    std::string line = Cp1251Captions()[index];
    // The number follows the caption directly, so any blank between them must be in the caption
    // itself. A line without a field is the caption alone.
    if (kLines[index].field)
        line += NumberToReportText(design.*kLines[index].field);
    // Written out in full because the file is opened in binary mode, where no line ending is
    // translated.
    line += "\r\n";
    return line;
}

Failure IoFailure()
{
    // Reads errno, so it must be called straight after the failing call, before anything else can
    // change it.
    return Failure{IoErrorMessage(errno)};
}

// UTF-8 in and out, whatever the platform's own file name encoding.
std::string FullPath(const std::string& path)
{
    std::error_code error;
    // The char8_t string tells the path that its bytes are UTF-8; a plain string would be taken in
    // the platform's own encoding.
    const std::filesystem::path full = std::filesystem::absolute(std::u8string(path.begin(), path.end()), error);
    // Falls back to the path as given, so the message still names the file.
    if (error)
        return path;
    const std::u8string text = full.u8string();
    return std::string(text.begin(), text.end());
}

// The system's wording, without what would clash with the sentence around it.
std::string TrimmedDescription(int errnoValue)
{
    std::string text = ErrorDescription(errnoValue);
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        // Cuts blanks, control characters and full stops from the end: "No access.\r\n" becomes
        // "No access". As unsigned, the bytes of non-Latin letters lie above the blank and are
        // kept.
        if (last > ' ' && last != '.')
            break;
        text.pop_back();
    }
    return text;
}

} // namespace

ReportFile::ReportFile(std::string path) : path_(std::move(path))
{
}

ReportFile::~ReportFile()
{
    Abandon();
}

void ReportFile::Abandon()
{
    // Makes repeated calls harmless, which the destructor relies on after a finished write. The
    // file is closed but not removed from the disk.
    if (!file_)
        return;
    std::fclose(file_);
    file_ = nullptr;
}

MaybeFailure ReportFile::CreateReport()
{
    // Closes a file left open by an earlier call, whose handle would otherwise be lost when file_
    // is overwritten.
    Abandon();
    file_ = OpenForWriting(path_);
    if (!file_)
        return Failure{CreateErrorMessage(errno)};
    // The report goes out in one write with no buffer between: a command that
    // fails keeps what had reached the disk, and nothing is left behind to be
    // written when the file is abandoned.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return std::nullopt;
}

MaybeFailure ReportFile::WriteReport(const TransformerDesign& design)
{
    // No file is open before CreateReport succeeds, nor after a write that got as far as closing
    // it.
    if (!file_)
        return Failure{IoErrorMessage(EBADF)};
    const std::string bytes = ReportBytes(design);
    // After a short write the file stays open until Abandon closes it, from the next CreateReport
    // or the destructor.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        return IoFailure();
    // Some file systems report a full disk only when the file is closed.
    std::FILE* file = file_;
    // Cleared before closing, because the stream is gone even when fclose fails and Abandon would
    // then close it a second time.
    file_ = nullptr;
    if (std::fclose(file) != 0)
        return IoFailure();
    return std::nullopt;
}

std::string ReportBytes(const TransformerDesign& design)
{
    std::string bytes;
    for (size_t i = 0; i < kLines.size(); ++i)
        bytes += ReportLineBytes(i, design);
    return bytes;
}

std::variant<ReportText, Failure> ReadReportText(const std::string& path)
{
    std::FILE* file = OpenForReading(path);
    if (!file) {
        // Kept first, since working out the full path may change errno before the message is
        // built.
        const int err = errno;
        return Failure{"Cannot open file \"" + FullPath(path) + "\". " + TrimmedDescription(err)};
    }
    std::string bytes;
    char buf[8192];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
        bytes.append(buf, n);
    // fread gives 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool readFailed = std::ferror(file) != 0;
    // Taken before fclose, which may set errno itself.
    const int err = errno;
    std::fclose(file);
    if (readFailed)
        return Failure{IoErrorMessage(err)};

    const std::string text = Cp1251ToUtf8(bytes);
    ReportText report;
    size_t start = 0;
    // Accepts CR, LF or the pair as one line end. In "a\r\nb" the CR at 1 ends "a", the LF is
    // skipped, and start becomes 3, where "b" begins.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        report.lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no line end. Text that closes with one gets no extra empty line,
    // and an empty file gives no lines.
    if (start < text.size())
        report.lines.push_back(text.substr(start));
    return report;
}
