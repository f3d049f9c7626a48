#include "report_file.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "cp1251.h"
#include "io_error.h"
#include "number_text.h"

namespace {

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
    if (kLines[index].field)
        line += NumberToReportText(design.*kLines[index].field);
    line += "\r\n";
    return line;
}

Failure IoFailure()
{
    return Failure{IoErrorMessage(errno)};
}

std::string FullPath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    if (!cwd)
        return path;
    return std::string(cwd.get()) + "/" + path;
}

// The system's wording, without what would clash with the sentence around it.
std::string TrimmedDescription(int errnoValue)
{
    std::string text = ErrorDescription(errnoValue);
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.')
            break;
        text.pop_back();
    }
    return text;
}

// Opens the report for writing, or for reading, without following a symbolic
// link in its last part and without waiting on a FIFO or a device: the working
// directory may be one that others can write to. Anything but a regular file is
// refused as a directory always was. Returns -1 with errno set on failure.
int OpenRegularFile(const std::string& path, int access)
{
    const int fd = ::open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A link, or a FIFO that nobody reads, is no file of ours either.
        if (errno == ELOOP || errno == ENXIO)
            errno = EACCES;
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// The descriptor as a buffered stream; on failure it is closed and errno set.
std::FILE* StreamOf(int fd, const char* mode)
{
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        const int err = errno;
        ::close(fd);
        errno = err;
    }
    return file;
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
    if (!file_)
        return;
    // A command that failed keeps what had reached the disk: what is still
    // buffered is dropped, not written behind the user's back.
    __fpurge(file_);
    std::fclose(file_);
    file_ = nullptr;
}

MaybeFailure ReportFile::CreateReport()
{
    Abandon();
    // Truncated only once it is known to be a regular file of its own.
    const int fd = OpenRegularFile(path_, O_WRONLY | O_CREAT);
    if (fd < 0)
        return Failure{CreateErrorMessage(errno)};
    if (::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        return Failure{CreateErrorMessage(err)};
    }
    file_ = StreamOf(fd, "wb");
    if (!file_)
        return Failure{CreateErrorMessage(errno)};
    return std::nullopt;
}

MaybeFailure ReportFile::WriteReport(const TransformerDesign& design)
{
    if (!file_)
        return Failure{IoErrorMessage(EBADF)};
    for (size_t i = 0; i < kLines.size(); ++i) {
        const std::string line = ReportLineBytes(i, design);
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size())
            return IoFailure();
    }
    // A full disk often shows only when the buffer is flushed on close.
    std::FILE* file = file_;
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
    const int fd = OpenRegularFile(path, O_RDONLY);
    std::FILE* file = fd < 0 ? nullptr : StreamOf(fd, "rb");
    if (!file) {
        const int err = errno;
        return Failure{"Cannot open file \"" + FullPath(path) + "\". " + TrimmedDescription(err)};
    }
    std::string bytes;
    char buf[8192];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
        bytes.append(buf, n);
    const bool readFailed = std::ferror(file) != 0;
    const int err = errno;
    std::fclose(file);
    if (readFailed)
        return Failure{IoErrorMessage(err)};

    const std::string text = Cp1251ToUtf8(bytes);
    ReportText report;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        report.lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        report.lines.push_back(text.substr(start));
    return report;
}
