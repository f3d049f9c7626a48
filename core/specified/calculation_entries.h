#pragma once

#include <array>
#include <string_view>

#include "transformer_design.h"

// The ten entries of the page "Расчет", in the order they are read: the name a
// saved design gives each, its caption and unit as the page shows them, the
// record's member it fills, the notice when its text is not a number, and its
// caption and unit written out in full, as the winding sheet prints them.
struct CalculationEntry {
    std::string_view key;
    std::string_view caption, unit;
    double TransformerDesign::*member;
    std::string_view notice;
    std::string_view fullCaption, fullUnit;
};

// The group of these entries in a saved design.
inline constexpr std::string_view kCalculationPageKey = "entries";

inline constexpr std::array<CalculationEntry, 10> kCalculationEntries{{
    {"OutputPower", "Выходная мощность", "Вт", &TransformerDesign::OutputPower,
     "Не верно введены параметры Выходной Мощности!", "Выходная мощность", "Вт"},
    {"LoadResistance", "Соп-ие нагрузки", "оМ", &TransformerDesign::LoadResistance,
     "Не верно введены параметры Сопротивление нагрузки!", "Сопротивление нагрузки", "Ом"},
    {"AnodeLoadResistance", "Соп-ие анодной нагрузки", "оМ", &TransformerDesign::AnodeLoadResistance,
     "Не верно введены параметры Анодной нагрузки!", "Сопротивление анодной нагрузки", "Ом"},
    {"CoreArea", "Площадь сердечника", "кв. см", &TransformerDesign::CoreArea,
     "Не верно введены параметры Площади сечения сердечника!", "Площадь сечения сердечника", "см²"},
    {"LowestFrequency", "Низшая рабочая частота", "Гц", &TransformerDesign::LowestFrequency,
     "Не верно введены параметры Низшей рабочей частоты!", "Низшая рабочая частота", "Гц"},
    {"AnodeCurrent", "Ток анодный", "А", &TransformerDesign::AnodeCurrent, "Не верно введены параметры Анодного тока!",
     "Анодный ток", "А"},
    {"BobbinLength", "Длина каркаса ", "мм", &TransformerDesign::BobbinLength,
     "Не верно введены параметры Длинны каркаса!", "Длина каркаса", "мм"},
    {"BobbinWall", "Тол-на мат-ла кар-са", "мм", &TransformerDesign::BobbinWall,
     "Не верно введены параметры Толщены материала каркаса!", "Толщина материала каркаса", "мм"},
    {"LayerInsulation", "Толщ. из-ля меж. слоями", "мм", &TransformerDesign::LayerInsulation,
     "Не верно введены параметры, Толщены изоляции между слоями!", "Толщина изоляции между слоями", "мм"},
    {"WindowHeight", "Высота окна", "мм", &TransformerDesign::WindowHeight, "Не верно введены параметры Высоты окна!",
     "Высота окна", "мм"},
}};
