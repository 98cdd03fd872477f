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

#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sa109.h"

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
    {fields::SA100::kBox10_1, "10.1", 1010},   {fields::SA100::kBox10_8, "10.8", 1080},
    {fields::SA100::kBox11_1, "11.1", 1110},   {fields::SA100::kBox11_2, "11.2", 1120},
    {fields::SA100::kBox11_3, "11.3", 1130},   {fields::SA100::kBox11_4, "11.4", 1140},
    {fields::SA100::kBox11_5, "11.5", 1150},   {fields::SA100::kBox11_6, "11.6", 1160},
    {fields::SA100::kBox11_7, "11.7", 1170},   {fields::SA100::kBox13_5, "13.5", 1350},
    {fields::SA100::kBox14_10, "14.10", 1410}, {fields::SA100::kBox14_11, "14.11", 1411},
    {fields::SA100::kBox15_1, "15.1", 1510},   {fields::SA100::kBox15_2, "15.2", 1520},
    {fields::SA100::kBox15_3, "15.3", 1530},   {fields::SA100::kBox15_4, "15.4", 1540},
    {fields::SA100::kBox15_5, "15.5", 1550},   {fields::SA100::kBox15_6, "15.6", 1560},
    {fields::SA100::kBox15_7, "15.7", 1570},   {fields::SA100::kBox15_8, "15.8", 1580},
    {fields::SA100::kBox15_9, "15.9", 1590},   {fields::SA100::kBox15_10, "15.10", 1510},
    {fields::SA100::kBox15_11, "15.11", 1511}, {fields::SA100::kBox15_12, "15.12", 1512},
    {fields::SA100::kBox16_17, "16.17", 1617}, {fields::SA100::kBox16_26, "16.26", 1626},
    {fields::SA100::kBox16_31, "16.31", 1631}, {fields::SA100::kBox16_32, "16.32", 1632},
    {fields::SA100::kBox16_33, "16.33", 1633}, {fields::SA100::kBox18_1, "18.1", 1810},
    {fields::SA100::kBox18_2, "18.2", 1820},   {fields::SA100::kBox18_2A, "18.2A", 1821, true},
    {fields::SA100::kBox18_3, "18.3", 1830},   {fields::SA100::kBox18_4, "18.4", 1840},
    {fields::SA100::kBox18_5, "18.5", 1850},   {fields::SA100::kBox18_7, "18.7", 1870},
    {fields::SA100::kBox18_8, "18.8", 1880},   {fields::SA100::kBox20_1, "20.1", 2010},
}};

inline constexpr std::array<TIRMarkBox, 13> kSA101 = {{
    {fields::SA101::kBox1_8, "1.8", 1800},
    {fields::SA101::kBox1_11, "1.11", 1110},
    {fields::SA101::kBox1_12, "1.12", 1120},
    {fields::SA101::kBox1_13, "1.13", 1130},
    {fields::SA101::kBox1_14, "1.14", 1140},
    {fields::SA101::kBox1_15, "1.15", 1150},
    {fields::SA101::kBox1_16, "1.16", 1160},
    {fields::SA101::kBox1_17, "1.17", 1170},
    {fields::SA101::kBox1_18, "1.18", 1180},
    {fields::SA101::kBox1_19, "1.19", 1190},
    {fields::SA101::kBox1_21, "1.21", 1210},
    {fields::SA101::kBox1_22, "1.22", 1220},
    {fields::SA101::kBox1_23, "1.23", 1230},
}};

inline constexpr std::array<TIRMarkBox, 3> kSA101M = {{
    {fields::SA101M::kBox1M_22, "1M.22", 11322},
    {fields::SA101M::kBox1M_50, "1M.50", 11350},
    {fields::SA101M::kBox1M_51, "1M.51", 11351},
}};

inline constexpr std::array<TIRMarkBox, 1> kSA102Page1 = {{{fields::SA102Page1::kBox2_42, "2.42", 2420}}};
inline constexpr std::array<TIRMarkBox, 2> kSA103 = {
    {{fields::SA103::kBox3_83, "3.83", 3830}, {fields::SA103::kBox3_84, "3.84", 3840}}};
inline constexpr std::array<TIRMarkBox, 2> kSA103L = {
    {{fields::SA103L::kBox3L_84, "3L.84", 31284}, {fields::SA103L::kBox3L_91, "3L.91", 31291}}};
inline constexpr std::array<TIRMarkBox, 2> kSA104 = {
    {{fields::SA104::kBox4_13, "4.13", 4130}, {fields::SA104::kBox4_14, "4.14", 4140}}};
inline constexpr std::array<TIRMarkBox, 2> kSA105 = {
    {{fields::SA105::kBox5_40, "5.40", 5400}, {fields::SA105::kBox5_41, "5.41", 5410}}};
inline constexpr std::array<TIRMarkBox, 2> kSA106Page1 = {
    {{fields::SA106Page1::kBox6_1, "6.1", 6100}, {fields::SA106Page1::kBox6_2, "6.2", 6200}}};
inline constexpr std::array<TIRMarkBox, 3> kSA106Page2 = {{{fields::SA106Page2::kBox6_3, "6.3", 6300},
                                                           {fields::SA106Page2::kBox6_4, "6.4", 6400},
                                                           {fields::SA106Page2::kBox6_4A, "6.4A", 6410}}};
inline constexpr std::array<TIRMarkBox, 1> kSA107 = {{{fields::SA107::kBox7_31, "7.31", 7310}}};
inline constexpr std::array<TIRMarkBox, 2> kSA108Page8 = {
    {{fields::SA108Page8::kBox8_7, "8.7", 8700}, {fields::SA108Page8::kBox8_8, "8.8", 8800}}};
inline constexpr std::array<TIRMarkBox, 1> kSA109 = {{{fields::SA109::kBox9_35, "9.35", 9350}}};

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
