/*
 * Checks how the entry texts of a design become JSON, how they are read back or refused, and how
 * their numbers change decimal symbol. EntryText and PageText set single texts by key in a
 * DesignFileTexts; WriteDesignFile turns that into bytes, and ReadDesignFile gives either the
 * texts or a problem with its reason. Reason folds both outcomes into one string, so a failed
 * comparison shows what the reader said. Written files are held to exact bytes, and read ones are
 * compared as whole objects, so a text that lands in a wrong place fails as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "core_parameters.h"
#include "decimal_symbol_texts.h"
#include "design_file.h"
#include "example_page.h"
#include "process_locale.h"
#include "wound_windings.h"

namespace {

// A character of four bytes in UTF-8 and two UTF-16 code units.
const std::string kEmoji = "\U0001F600";

// Gives a reference, so the tests set a text by assigning to the call. The key is turned into a
// row by the table of entries, and texts.entries goes by those rows.
std::string& EntryText(DesignFileTexts& texts, std::string_view key)
{
    return texts.entries[RowIndex<CalculationEntry>(kCalculationEntries, key)];
}

// The page must be a declared one, as its entries give the row. The page's vector must already
// hold its rows; a fresh DesignFileTexts is used here as having them.
std::string& PageText(DesignFileTexts& texts, std::string_view page, std::string_view key)
{
    const PageDeclaration* declaration = FindPage(DeclaredPages(), page);
    return texts.pages[std::string(page)][RowIndex(declaration->entries, key)];
}

// "read" stands for success and equals none of the reasons expected below, so a file accepted by
// mistake cannot pass for a refused one.
std::string Reason(const std::variant<DesignFileTexts, DesignFileProblem>& read)
{
    const DesignFileProblem* problem = std::get_if<DesignFileProblem>(&read);
    return problem == nullptr ? "read" : problem->reason;
}

TEST(DesignFile, WrittenInTheFixedLayout)
{
    // Four texts and the symbol are set, and the rest stay empty. They must still be written as
    // empty strings, in the order of the tables.
    DesignFileTexts texts;
    texts.decimalSymbol = ",";
    EntryText(texts, "OutputPower") = "5";
    EntryText(texts, "AnodeCurrent") = "0,06";
    PageText(texts, kCorePageKey, "Interfaces") = "1";
    PageText(texts, kExamplePageKey, "Factor") = "2";
    // A page the program does not declare is not written.
    texts.pages["retired"] = {"x"};

    // Compared byte for byte: the indent of four spaces, the order of the keys and the line break
    // at the end are all part of the layout.
    EXPECT_EQ(WriteDesignFile(texts), R"({
    "format": "otcalc-design",
    "version": 1,
    "decimalSymbol": ",",
    "entries": {
        "OutputPower": "5",
        "LoadResistance": "",
        "AnodeLoadResistance": "",
        "CoreArea": "",
        "LowestFrequency": "",
        "AnodeCurrent": "0,06",
        "BobbinLength": "",
        "BobbinWall": "",
        "LayerInsulation": "",
        "WindowHeight": ""
    },
    "core": {
        "TongueWidth": "",
        "MagneticPathLength": "",
        "Permeability": "",
        "MaxFluxDensity": "",
        "ValveResistance": "",
        "InterWindingInsulation": "",
        "Interfaces": "1",
        "GivenGap": "",
        "Stack": "",
        "StackingFactor": ""
    },
    "winding": {
        "EnamelGrade": "",
        "LayFactor": "",
        "WorkingTemperature": "",
        "SecondaryTaps": "",
        "ScreenTap": "",
        "ScreenCurrent": ""
    },
    "example": {
        "Factor": "2"
    }
}
)");
}

// Only what JSON requires is escaped, as the files saved so far have it.
TEST(DesignFile, TextsEscapedAsJsonRequiresAndNoMore)
{
    const struct {
        const char* name;
        // A std::string and not a pointer, because one case holds a zero byte: its length of 4 is
        // given, or the text would end before its first character.
        std::string text;
        // The quotes belong to it. Bytes that are not UTF-8 are replaced one by one: 0xff gives
        // one U+FFFD, and the three bytes of an encoded surrogate, ed a0 80, give three.
        std::string written;
    } cases[] = {
        {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
        {"controls with a short form", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"other controls in lower-case hex", std::string("\0\x01\x0b\x1f", 4), R"("\u0000\u0001\u000b\u001f")"},
        {"delete, slash and line separator as they are", "\x7f/\u2028", "\"\x7f/\u2028\""},
        {"letters beyond ASCII as UTF-8", "Ом · Ω" + kEmoji, "\"Ом · Ω" + kEmoji + "\""},
        {"bytes that are not UTF-8",
         "a\xff"
         "b\xed\xa0\x80",
         "\"a\ufffdb\ufffd\ufffd\ufffd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignFileTexts texts;
        EntryText(texts, "OutputPower") = c.text;
        // Searches for the whole line from the break before it to the comma, so neither a longer
        // value nor the same key elsewhere can match. The comma is there because OutputPower is
        // not the last entry.
        EXPECT_NE(WriteDesignFile(texts).find("\n        \"OutputPower\": " + c.written + ",\n"), std::string::npos);
    }
}

TEST(DesignFile, EveryTextComesBackAsWritten)
{
    DesignFileTexts texts;
    texts.decimalSymbol = ".";
    // Texts that a careless writer or reader would alter: blanks that might be trimmed, quotes and
    // braces that look like JSON, a zero byte, and a number too large for a double, which must
    // stay text.
    const std::string awkward[] = {"\"quoted\"",         "back\\slash", "tab\there", "  5  ",   "{\"a\": 1}",
                                   std::string("\0", 1), kEmoji,        "1e999",     "4,5; 16", "\u2028"};
    // Runs on from the entries into the pages, so the pages do not all begin with the same text.
    std::size_t next = 0;
    for (std::string& text : texts.entries)
        text = awkward[next++ % std::size(awkward)];
    for (auto& [key, page] : texts.pages)
        for (std::string& text : page)
            text = awkward[next++ % std::size(awkward)];
    // As long as a field holds, a character of two code units last.
    EntryText(texts, "BobbinLength") = std::string(kLongestEntryText - 2, '0') + kEmoji;

    const auto read = ReadDesignFile(WriteDesignFile(texts));
    // Fatal, since std::get throws if the reader answered with a problem.
    ASSERT_EQ(Reason(read), "read");
    EXPECT_EQ(std::get<DesignFileTexts>(read), texts);
}

TEST(DesignFile, MissingKeysReadEmptyAndUnknownOnesArePassedOver)
{
    // The type of a value matters only under a known key: "Turns1" may be a number and "retired"
    // need not be an object. The version 1.0 equals 1, the format may come after other keys, and
    // the example page and the decimal symbol, absent here, stay empty.
    const auto read = ReadDesignFile(R"({"comment": {"by": ["hand", {"deep": null}]}, "version": 1.0,
        "format": "otcalc-design", "entries": {"LoadResistance": "8", "Turns1": 100},
        "core": {"Interfaces": "2", "Interfaces": "3"}, "winding": {}, "retired": 5})");
    ASSERT_EQ(Reason(read), "read");
    DesignFileTexts expected;
    EntryText(expected, "LoadResistance") = "8";
    // Given twice, the later value counts.
    PageText(expected, kCorePageKey, "Interfaces") = "3";
    EXPECT_EQ(std::get<DesignFileTexts>(read), expected);
}

TEST(DesignFile, EscapesAndNestingWithinTheLimitsRead)
{
    // The object around them is a level too, so 1023 arrays reach depth 1024, the deepest that is
    // read. They stand under an unknown key, since the limit holds for values passed over as well.
    const std::string nested = std::string(1023, '[') + std::string(1023, ']');
    const auto read =
        ReadDesignFile("\xef\xbb\xbf{\"format\": \"otcalc-design\", \"version\": 1, \"decimalSymbol\": \"\\u002c\","
                       "\"entries\": {\"OutputPower\": \"\\u00e9\\ud83d\\ude00\\/\"}, \"deep\": "
                       + nested + "}\n\t\r ");
    ASSERT_EQ(Reason(read), "read");
    DesignFileTexts expected;
    expected.decimalSymbol = ",";
    EntryText(expected, "OutputPower") = "é" + kEmoji + "/";
    EXPECT_EQ(std::get<DesignFileTexts>(read), expected);
}

TEST(DesignFile, WhatIsNotADesignIsRefusedWithItsReason)
{
    // Ends in a comma, so the cases add their members and the closing brace themselves; on its own
    // it serves as the file cut short.
    const std::string header = R"({"format": "otcalc-design", "version": 1, )";
    // Exactly as long as a field holds. One more zero exceeds it, and so does swapping one zero
    // for a character of two units: the limit - 1 + 2.
    const std::string longest(kLongestEntryText, '0');
    const struct {
        const char* name;
        // Most cases are sound but for one thing, so the reason can come from nothing else. The
        // file over 1 MiB is valid JSON followed by blanks, the nested one has 1024 arrays inside
        // an object, one level too many, and -2e-324 is refused instead of being rounded to zero.
        std::string bytes;
        // A refused version is told in six significant digits. A half goes up: 123456.5 becomes
        // 123457, where rounding to even would give 123456, and 999999.5 carries over into 1e+06.
        // Minus zero loses its sign, and 2 to the power of 64 is told as 1.84467e+19.
        std::string reason;
    } cases[] = {
        {"nothing", "", "файл пуст"},
        {"blanks alone", " \t\r\n\v\f", "файл пуст"},
        {"over 1 MiB", header + "\"entries\": {}}" + std::string(kDesignFileLimit, ' '), "файл больше 1 МиБ"},
        {"words", "Выходная мощность 5", "содержимое не в формате JSON"},
        {"cut short", header, "содержимое не в формате JSON"},
        {"broken UTF-8", header + "\"entries\": {\"OutputPower\": \"\xff\"}}", "содержимое не в формате JSON"},
        {"a control character unescaped", header + "\"entries\": {\"OutputPower\": \"a\tb\"}}",
         "содержимое не в формате JSON"},
        {"half of a surrogate pair", header + R"("entries": {"OutputPower": "\ud800"}})",
         "содержимое не в формате JSON"},
        {"anything after the object", header + "\"x\": 1} {}", "содержимое не в формате JSON"},
        {"a zero byte after the object", header + "\"x\": 1}" + std::string(1, '\0') + "garbage",
         "содержимое не в формате JSON"},
        {"a number beyond a double", header + "\"x\": 1e999}", "содержимое не в формате JSON"},
        {"a number below a double's least", header + "\"x\": -2e-324}", "содержимое не в формате JSON"},
        {"nested deeper than 1024", header + "\"x\": " + std::string(1024, '[') + std::string(1024, ']') + "}",
         "содержимое не в формате JSON"},
        {"an array", R"([{"format": "otcalc-design", "version": 1}])", "содержимое не объект JSON"},
        {"a string", R"("otcalc-design")", "содержимое не объект JSON"},
        {"another format", R"({"format": "otcalc-report", "version": 1})", "это не расчет otcalc"},
        {"no format", R"({"version": 1})", "это не расчет otcalc"},
        {"format not a string", R"({"format": ["otcalc-design"], "version": 1})", "это не расчет otcalc"},
        {"no version", R"({"format": "otcalc-design"})", "версия формата не указана числом"},
        {"version as text", R"({"format": "otcalc-design", "version": "1"})", "версия формата не указана числом"},
        {"version 2", R"({"format": "otcalc-design", "version": 2})", "версия формата 2 не поддерживается"},
        {"version 2.5", R"({"format": "otcalc-design", "version": 2.5})", "версия формата 2.5 не поддерживается"},
        {"version at a half in the seventh digit", R"({"format": "otcalc-design", "version": 123456.5})",
         "версия формата 123457 не поддерживается"},
        {"version rounded up to a power of ten", R"({"format": "otcalc-design", "version": 999999.5})",
         "версия формата 1e+06 не поддерживается"},
        {"version small", R"({"format": "otcalc-design", "version": 0.0000125})",
         "версия формата 1.25e-05 не поддерживается"},
        {"version minus zero", R"({"format": "otcalc-design", "version": -0.0})", "версия формата 0 не поддерживается"},
        {"version too large for an integer", R"({"format": "otcalc-design", "version": 18446744073709551616})",
         "версия формата 1.84467e+19 не поддерживается"},
        {"decimal symbol not a string", header + R"("decimalSymbol": 44})", "значение «decimalSymbol» не строка"},
        {"page 1's entries in an array", header + R"("entries": ["5"]})", "«entries» не объект"},
        {"a page's entries a string", header + R"("core": "25"})", "«core» не объект"},
        {"a number where a string belongs", header + R"("entries": {"OutputPower": 5}})",
         "значение «entries.OutputPower» не строка"},
        {"null on a page", header + R"("winding": {"ScreenTap": null}})", "значение «winding.ScreenTap» не строка"},
        {"an object where a string belongs", header + R"("core": {"Stack": {"mm": "5"}}})",
         "значение «core.Stack» не строка"},
        {"a text on page 1 longer than a field holds",
         header + R"("entries": {"BobbinLength": ")" + longest + R"(0"}})",
         "в поле «Длина каркаса» на странице «Расчет» текст длиннее 32\u00a0767 знаков"},
        {"a text on another page longer than a field holds, by a character of two units",
         header + R"("core": {"Stack": ")" + longest.substr(1) + kEmoji + R"("}})",
         "в поле «Толщина набора b» на странице «Магнитопровод» текст длиннее 32\u00a0767 знаков"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reason(ReadDesignFile(c.bytes)), c.reason);
    }
}

// The C library's number writer follows the process's locale; a version
// told in a refusal is written with a point in every one.
TEST(DesignFile, VersionToldWithAPointInEveryLocale)
{
    // The version has to have a fraction for this to show: 1.5 might come out as "1,5" under a
    // locale with a decimal comma, while 2 reads alike in all of them.
    for (const char* name : kProcessLocales) {
        // Made anew in each turn, before the file is read, because the number is written while the
        // refusal is formed.
        ProcessLocale locale(name);
        OTCALC_ASSERT_LOCALE(locale);
        EXPECT_EQ(Reason(ReadDesignFile(R"({"format": "otcalc-design", "version": 1.5})")),
                  "версия формата 1.5 не поддерживается")
            << name;
    }
}

TEST(DesignFile, NumbersTakeThePagesDecimalSymbol)
{
    // A text changes only if it reads as a number in the symbol it was saved with, and then the
    // separator alone changes: blanks, sign and exponent stay. In a list this is settled for each
    // value, so "4,5; 16 ;;x,1" becomes "4.5; 16 ;;x,1", with the words and the empty value left
    // alone.
    const struct {
        const char* name;
        std::string saved, page, text, shown;
    } cases[] = {
        {"decimal comma", ",", ".", "0,06", "0.06"},
        {"decimal point", ".", ",", "1.2", "1,2"},
        {"blanks, sign and exponent", ",", ".", " -1,5e3 ", " -1.5e3 "},
        {"too large, still a number", ",", ".", "1,5e999", "1.5e999"},
        {"the page's symbol already", ",", ".", "0.06", "0.06"},
        {"two separators", ",", ".", "1,5,5", "1,5,5"},
        {"a list, value by value", ",", ".", "4,5; 16 ;;x,1", "4.5; 16 ;;x,1"},
        {"a list's values within Unicode spaces", ",", ".", "\u00a04,5\u3000;\u20281,5", "\u00a04.5\u3000;\u20281.5"},
        {"words", ",", ".", "abc,d", "abc,d"},
        {"same symbol", ",", ",", "0.06", "0.06"},
        {"no symbol saved", "", ".", "0,06", "0,06"},
        {"not a symbol the page takes", ",,", ".", "0,06", "0,06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignFileTexts texts;
        texts.decimalSymbol = c.saved;
        EntryText(texts, "AnodeCurrent") = c.text;
        // The same text goes on a second page, to show that the change reaches the declared pages
        // as well as the entries of the first.
        PageText(texts, kWindingPageKey, "ScreenCurrent") = c.text;
        DesignFileTexts shown = InDecimalSymbol(texts, c.page);
        EXPECT_EQ(EntryText(shown, "AnodeCurrent"), c.shown);
        EXPECT_EQ(PageText(shown, kWindingPageKey, "ScreenCurrent"), c.shown);
        // The page's symbol is taken over even where no text could be changed, as when none was
        // saved or the saved one is not a symbol the page takes.
        EXPECT_EQ(shown.decimalSymbol, c.page);
    }
}

} // namespace
