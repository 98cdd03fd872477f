// The boxes the IR mark counts and their weights, page by page in the order
// they are counted. A weight is the box's printed label written as a number:
// its digits without the point, each letter as its place in the alphabet
// (A = 1, L = 12, M = 13), padded on the right with zeros to four digits
// (10.1 is 1010, 15.10 is 1510 like 15.1, 18.2A is 1821, 3L.84 is 31284).
// The tax authority's gateway recomputes the mark with these weights, so
// they are part of the filing format and never change with the forms.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// An amount field the mark counts, its printed label and its weight.
// WholePounds: the amount is cut to whole pounds towards zero instead of
// being rounded to the penny.
struct TIRMarkBox {
  std::int16_t Field;
  std::string_view Label;
  std::int32_t Weight;
  bool WholePounds = false;
};

// The counted boxes of one group.
struct TIRMarkWeights {
  std::string_view Group;
  std::span<const TIRMarkBox> Boxes;
};

namespace irmarkweights {

inline constexpr std::array<TIRMarkBox, 38> kSA100 = {{
    {2, "10.1", 1010},   {9, "10.8", 1080},         {28, "11.1", 1110},  {29, "11.2", 1120},  {30, "11.3", 1130},
    {31, "11.4", 1140},  {32, "11.5", 1150},        {33, "11.6", 1160},  {34, "11.7", 1170},  {57, "13.5", 1350},
    {68, "14.10", 1410}, {69, "14.11", 1411},       {70, "15.1", 1510},  {71, "15.2", 1520},  {72, "15.3", 1530},
    {73, "15.4", 1540},  {74, "15.5", 1550},        {75, "15.6", 1560},  {76, "15.7", 1570},  {77, "15.8", 1580},
    {78, "15.9", 1590},  {79, "15.10", 1510},       {80, "15.11", 1511}, {81, "15.12", 1512}, {82, "16.17", 1617},
    {83, "16.26", 1626}, {84, "16.31", 1631},       {85, "16.32", 1632}, {86, "16.33", 1633}, {87, "18.1", 1810},
    {88, "18.2", 1820},  {89, "18.2A", 1821, true}, {90, "18.3", 1830},  {91, "18.4", 1840},  {92, "18.5", 1850},
    {93, "18.7", 1870},  {94, "18.8", 1880},        {95, "20.1", 2010},
}};

inline constexpr std::array<TIRMarkBox, 13> kSA101 = {{
    {2, "1.8", 1800},
    {5, "1.11", 1110},
    {6, "1.12", 1120},
    {8, "1.13", 1130},
    {10, "1.14", 1140},
    {11, "1.15", 1150},
    {13, "1.16", 1160},
    {15, "1.17", 1170},
    {7, "1.18", 1180},
    {9, "1.19", 1190},
    {12, "1.21", 1210},
    {14, "1.22", 1220},
    {16, "1.23", 1230},
}};

inline constexpr std::array<TIRMarkBox, 3> kSA101M = {{
    {22, "1M.22", 11322},
    {50, "1M.50", 11350},
    {51, "1M.51", 11351},
}};

inline constexpr std::array<TIRMarkBox, 1> kSA102Page1 = {{{15, "2.42", 2420}}};
inline constexpr std::array<TIRMarkBox, 2> kSA103 = {{{65, "3.83", 3830}, {66, "3.84", 3840}}};
inline constexpr std::array<TIRMarkBox, 2> kSA103L = {{{83, "3L.84", 31284}, {88, "3L.91", 31291}}};
inline constexpr std::array<TIRMarkBox, 2> kSA104 = {{{11, "4.13", 4130}, {12, "4.14", 4140}}};
inline constexpr std::array<TIRMarkBox, 2> kSA105 = {{{40, "5.40", 5400}, {41, "5.41", 5410}}};
inline constexpr std::array<TIRMarkBox, 2> kSA106Page1 = {{{0, "6.1", 6100}, {1, "6.2", 6200}}};
inline constexpr std::array<TIRMarkBox, 3> kSA106Page2 = {{{0, "6.3", 6300}, {1, "6.4", 6400}, {3, "6.4A", 6410}}};
inline constexpr std::array<TIRMarkBox, 1> kSA107 = {{{30, "7.31", 7310}}};
inline constexpr std::array<TIRMarkBox, 2> kSA108Page8 = {{{5, "8.7", 8700}, {6, "8.8", 8800}}};
inline constexpr std::array<TIRMarkBox, 1> kSA109 = {{{6, "9.35", 9350}}};

}  // namespace irmarkweights

inline constexpr TIRMarkWeights kIRMarkMainReturn{"SA100", irmarkweights::kSA100};
inline constexpr TIRMarkWeights kIRMarkEmployment{"SA101", irmarkweights::kSA101};
inline constexpr TIRMarkWeights kIRMarkMinisters{"SA101M", irmarkweights::kSA101M};
inline constexpr TIRMarkWeights kIRMarkShareSchemes{"SA102Page1", irmarkweights::kSA102Page1};
inline constexpr TIRMarkWeights kIRMarkSelfEmployment{"SA103", irmarkweights::kSA103};
inline constexpr TIRMarkWeights kIRMarkLloyds{"SA103L", irmarkweights::kSA103L};
inline constexpr TIRMarkWeights kIRMarkPartnership{"SA104", irmarkweights::kSA104};
inline constexpr TIRMarkWeights kIRMarkLandAndProperty{"SA105", irmarkweights::kSA105};
inline constexpr TIRMarkWeights kIRMarkForeignPage1{"SA106Page1", irmarkweights::kSA106Page1};
inline constexpr TIRMarkWeights kIRMarkForeignPage2{"SA106Page2", irmarkweights::kSA106Page2};
inline constexpr TIRMarkWeights kIRMarkTrusts{"SA107", irmarkweights::kSA107};
inline constexpr TIRMarkWeights kIRMarkCapitalGains{"SA108Page8", irmarkweights::kSA108Page8};
inline constexpr TIRMarkWeights kIRMarkNonResidence{"SA109", irmarkweights::kSA109};

// Every table above, in counting order.
inline constexpr std::array<const TIRMarkWeights*, 13> kIRMarkWeightTables = {
    &kIRMarkMainReturn, &kIRMarkEmployment,   &kIRMarkMinisters,       &kIRMarkShareSchemes, &kIRMarkSelfEmployment,
    &kIRMarkLloyds,     &kIRMarkPartnership,  &kIRMarkLandAndProperty, &kIRMarkForeignPage1, &kIRMarkForeignPage2,
    &kIRMarkTrusts,     &kIRMarkCapitalGains, &kIRMarkNonResidence,
};
