#pragma once

#include <array>
#include <string_view>

#include "transformer_design.h"

// The ten entries of the page "Расчет", in the order they are read: the name a
// saved design gives each, its caption and unit as the page shows them, the
// record's member it fills, the notice when its text is not a number, its
// caption and unit written out in full, as the winding sheet prints them, and
// the field's tooltip: what the entry means and a usual value, its decimals
// written with a comma.
struct CalculationEntry {
    std::string_view key;
    std::string_view caption, unit;
    double TransformerDesign::*member;
    std::string_view notice;
    std::string_view fullCaption, fullUnit;
    std::string_view hint;
};

// The group of these entries in a saved design.
inline constexpr std::string_view kCalculationPageKey = "entries";

inline constexpr std::array<CalculationEntry, 10> kCalculationEntries{{
    {"OutputPower", "Выходная мощность", "Вт", &TransformerDesign::OutputPower,
     "Не верно введены параметры Выходной Мощности!", "Выходная мощность", "Вт",
     "Мощность, которую каскад отдает громкоговорителю: обычно от 2 до 10 Вт, около 4 Вт для 6П14П (EL84), 8 Вт для "
     "300B."},
    {"LoadResistance", "Соп-ие нагрузки", "оМ", &TransformerDesign::LoadResistance,
     "Не верно введены параметры Сопротивление нагрузки!", "Сопротивление нагрузки", "Ом",
     "Сопротивление громкоговорителя, на которое рассчитана 2 об-ка: обычно 4, 8 или 16 Ом."},
    {"AnodeLoadResistance", "Соп-ие анодной нагрузки", "оМ", &TransformerDesign::AnodeLoadResistance,
     "Не верно введены параметры Анодной нагрузки!", "Сопротивление анодной нагрузки", "Ом",
     "Сопротивление, которое лампа должна видеть в аноде в выбранном режиме, по ее справочнику: например, 5200 Ом для "
     "6П14П, 3000 Ом для 300B."},
    {"CoreArea", "Площадь сердечника", "кв. см", &TransformerDesign::CoreArea,
     "Не верно введены параметры Площади сечения сердечника!", "Площадь сечения сердечника", "см²",
     "Сечение стали среднего стержня, на котором сидят обмотки: ширина стержня × толщина набора × доля стали (около "
     "0,95). Например, 2,54 × 2,54 × 0,95 ≈ 6,1 см² для EI-76,2 с квадратным набором."},
    {"LowestFrequency", "Низшая рабочая частота", "Гц", &TransformerDesign::LowestFrequency,
     "Не верно введены параметры Низшей рабочей частоты!", "Низшая рабочая частота", "Гц",
     "Самая низкая частота, которую трансформатор должен передать: обычно от 20 до 40 Гц."},
    {"AnodeCurrent", "Ток анодный", "А", &TransformerDesign::AnodeCurrent, "Не верно введены параметры Анодного тока!",
     "Анодный ток", "А", "Ток покоя лампы в амперах, не в миллиамперах: например, 0,048 А для 6П14П, 0,07 А для 300B."},
    {"BobbinLength", "Длина каркаса ", "мм", &TransformerDesign::BobbinLength,
     "Не верно введены параметры Длинны каркаса!", "Длина каркаса", "мм",
     "Длина намотки вдоль стержня, между щечками каркаса изнутри: для EI-76,2 (окно 38,1 мм) около 35 мм."},
    {"BobbinWall", "Тол-на мат-ла кар-са", "мм", &TransformerDesign::BobbinWall,
     "Не верно введены параметры Толщены материала каркаса!", "Толщина материала каркаса", "мм",
     "Толщина стенки каркаса, на которую ложится первый слой: обычно от 1 до 2 мм."},
    {"LayerInsulation", "Толщ. из-ля меж. слоями", "мм", &TransformerDesign::LayerInsulation,
     "Не верно введены параметры, Толщены изоляции между слоями!", "Толщина изоляции между слоями", "мм",
     "Толщина прокладки между слоями обмотки (кабельная бумага, лента): обычно от 0,05 до 0,12 мм."},
    {"WindowHeight", "Высота окна", "мм", &TransformerDesign::WindowHeight, "Не верно введены параметры Высоты окна!",
     "Высота окна", "мм",
     "Место для обмоток поперек слоев: от среднего стержня до края окна. У Ш-образных пластин это ширина окна, а не "
     "его высота вдоль стержня: для EI-76,2 — 12,7 мм, а не 38,1 мм."},
}};
