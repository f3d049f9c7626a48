#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "design_file.h"
#include "general_number.h"

namespace {

constexpr double kVersion = 1;
// Deeper nesting is refused as not JSON: no design needs more than two levels,
// and a limit keeps a hostile file from taking memory in proportion to its depth.
constexpr std::size_t kDeepestNesting = 1024;

using Json = nlohmann::json;

// A member's value as far as the format looks at it.
struct Value {
    enum class Kind { Absent, Text, Number, Other } kind = Kind::Absent;
    std::string text;
    double number = 0;

    static Value Other() { return Value{Kind::Other, {}, 0}; }
};

// A group of entry texts: its members by the index of their row; those of no
// row are not kept.
struct Group {
    std::string_view key;
    std::vector<std::string_view> rowKeys;
    bool present = false;
    bool object = false;
    std::vector<Value> members;

    void Start(bool isObject)
    {
        present = true;
        object = isObject;
        members.assign(rowKeys.size(), Value{});
    }
    Value* Member(std::string_view memberKey)
    {
        const auto row = std::find(rowKeys.begin(), rowKeys.end(), memberKey);
        return row == rowKeys.end() ? nullptr : &members[std::size_t(row - rowKeys.begin())];
    }
};

// Keeps, of the whole document, what the format reads: the top object's
// members "format", "version" and "decimalSymbol" and its groups of entry
// texts. A key given twice takes the later value, as JSON objects are
// commonly read. Everything else is only checked to be JSON.
class DesignHandler {
public:
    DesignHandler()
    {
        groups.push_back(GroupOf(kCalculationPageKey, kCalculationEntries));
        for (const PageDeclaration* page : DeclaredPages())
            groups.push_back(GroupOf(page->key, page->entries));
    }

    bool topIsObject = false;
    Value format, version, decimalSymbol;
    std::vector<Group> groups;

    bool null() { return Scalar(Value::Other()); }
    bool boolean(bool /*value*/) { return Scalar(Value::Other()); }
    bool number_integer(Json::number_integer_t value) { return Number(double(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Number(double(value)); }
    bool number_float(Json::number_float_t value, const std::string& text)
    {
        // A number with digits but too small for a double would read as zero:
        // it is refused as not JSON, as one too large for a double is.
        if (value == 0 && text.find_first_of("123456789") < text.find_first_of("eE"))
            return false;
        return Number(value);
    }
    bool string(std::string& text) { return Scalar(Value{Value::Kind::Text, std::move(text), 0}); }
    bool binary(Json::binary_t& /*value*/) { return false; }
    bool key(std::string& name)
    {
        (depth_ == 1 ? topKey_ : memberKey_) = std::move(name);
        return true;
    }
    bool start_object(std::size_t /*size*/) { return Open(true); }
    bool start_array(std::size_t /*size*/) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& /*e*/)
    {
        return false;
    }

private:
    template <typename Rows> static Group GroupOf(std::string_view key, const Rows& rows)
    {
        Group group;
        group.key = key;
        for (const auto& row : rows)
            group.rowKeys.push_back(row.key);
        return group;
    }

    Group* GroupNamed(std::string_view key)
    {
        const auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        return found == groups.end() ? nullptr : &*found;
    }

    // Where a value at the current depth goes; null when it is not kept.
    Value* Slot()
    {
        if (depth_ == 1 && topIsObject) {
            if (topKey_ == "format")
                return &format;
            if (topKey_ == "version")
                return &version;
            if (topKey_ == "decimalSymbol")
                return &decimalSymbol;
        }
        if (depth_ == 2 && openGroup_ != nullptr)
            return openGroup_->Member(memberKey_);
        return nullptr;
    }

    bool Scalar(Value value)
    {
        if (Value* slot = Slot())
            *slot = std::move(value);
        else if (depth_ == 1 && topIsObject)
            if (Group* group = GroupNamed(topKey_))
                group->Start(false);
        return true;
    }

    bool Number(double value) { return Scalar(Value{Value::Kind::Number, {}, value}); }

    bool Open(bool isObject)
    {
        if (depth_ == 0) {
            topIsObject = isObject;
        } else if (depth_ == 1 && topIsObject && GroupNamed(topKey_) != nullptr) {
            Group* group = GroupNamed(topKey_);
            group->Start(isObject);
            if (isObject)
                openGroup_ = group;
        } else {
            Scalar(Value::Other());
        }
        return ++depth_ <= kDeepestNesting;
    }

    bool Close()
    {
        if (--depth_ == 1)
            openGroup_ = nullptr;
        return true;
    }

    std::size_t depth_ = 0;
    std::string topKey_, memberKey_;
    Group* openGroup_ = nullptr;
};

DesignFileProblem Problem(std::string reason)
{
    return {std::move(reason)};
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The length an entry field gives the text: a character of four bytes in
// UTF-8 is two UTF-16 code units, every other one is one.
std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        units += static_cast<std::size_t>((byte & 0xc0) != 0x80) + static_cast<std::size_t>(byte >= 0xf0);
    }
    return units;
}

// An entry field holds no more than kLongestEntryText characters and would cut
// a longer text without a word: the design would be worked and saved as cut.
std::optional<DesignFileProblem> TextTooLong(const DesignFileTexts& texts)
{
    const auto tooLong = [](std::string_view caption, std::string_view page) {
        return Problem("в поле «" + std::string(caption) + "» на странице «" + std::string(page)
                       + "» текст длиннее 32\u00a0767 знаков");
    };
    for (std::size_t i = 0; i < texts.entries.size(); ++i)
        if (Utf16Length(texts.entries[i]) > kLongestEntryText)
            return tooLong(kCalculationEntries[i].fullCaption, "Расчет");
    for (const PageDeclaration* page : DeclaredPages()) {
        const auto found = texts.pages.find(page->key);
        if (found == texts.pages.end())
            continue;
        const std::vector<std::string>& own = found->second;
        for (std::size_t i = 0; i < own.size(); ++i)
            if (Utf16Length(own[i]) > kLongestEntryText)
                return tooLong(page->entries[i].caption, page->title);
    }
    return std::nullopt;
}

// Fills the texts of one group from its object, if the design has one.
std::optional<DesignFileProblem> ReadGroup(const Group& group, std::vector<std::string>& texts)
{
    if (!group.present)
        return std::nullopt;
    if (!group.object)
        return Problem("«" + std::string(group.key) + "» не объект");
    for (std::size_t i = 0; i < group.members.size(); ++i) {
        const Value& value = group.members[i];
        if (value.kind == Value::Kind::Absent)
            continue;
        if (value.kind != Value::Kind::Text)
            return Problem("значение «" + std::string(group.key) + "." + std::string(group.rowKeys[i]) + "» не строка");
        texts[i] = value.text;
    }
    return std::nullopt;
}

} // namespace

std::variant<DesignFileTexts, DesignFileProblem> ReadDesignFile(std::string_view bytes)
{
    if (bytes.size() > kDesignFileLimit)
        return Problem("файл больше 1 МиБ");
    if (std::all_of(bytes.begin(), bytes.end(), IsBlank))
        return Problem("файл пуст");
    DesignHandler design;
    // The library's reader takes a zero byte for the end of its input and
    // would pass over whatever follows it; JSON has none outside a string,
    // and inside one it must be escaped.
    if (bytes.find('\0') != std::string_view::npos
        || !Json::sax_parse(bytes.begin(), bytes.end(), &design, Json::input_format_t::json, true, false))
        return Problem("содержимое не в формате JSON");
    if (!design.topIsObject)
        return Problem("содержимое не объект JSON");
    if (design.format.kind != Value::Kind::Text || design.format.text != "otcalc-design")
        return Problem("это не расчет otcalc");
    if (design.version.kind != Value::Kind::Number)
        return Problem("версия формата не указана числом");
    if (design.version.number != kVersion)
        return Problem("версия формата " + GeneralNumberText(design.version.number) + " не поддерживается");
    if (design.decimalSymbol.kind != Value::Kind::Absent && design.decimalSymbol.kind != Value::Kind::Text)
        return Problem("значение «decimalSymbol» не строка");

    DesignFileTexts texts;
    texts.decimalSymbol = std::move(design.decimalSymbol.text);
    std::vector<std::string> entries(texts.entries.size());
    if (auto problem = ReadGroup(design.groups.front(), entries))
        return *problem;
    std::move(entries.begin(), entries.end(), texts.entries.begin());
    for (std::size_t i = 1; i < design.groups.size(); ++i)
        if (auto problem = ReadGroup(design.groups[i], texts.pages[std::string(design.groups[i].key)]))
            return *problem;
    if (auto problem = TextTooLong(texts))
        return *problem;
    return texts;
}
