// The page screenshot tool's command line: which module, which return,
// which fields to set, which form, copy and printed page to render, at
// what width or zoom, and where to write the PNG or PDF; or two PNGs to
// compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One field set by reference, e.g. SA100.R[2]=1234.56 (R number, S text,
// B choice), or a table's row and field, SA108MasterTable.S[0,0]=Shares.
struct TFieldAssignment {
  std::string Group;
  int16_t Kind = 0;  // 0 number, 1 text, 2 choice
  int16_t Index = 0;
  std::string Value;
  int16_t Row = 0;
};

struct TShotOptions {
  std::string ModulePath;  // libRet2003.so, an absolute path
  std::string ReturnPath;  // empty: a new return
  std::vector<TFieldAssignment> Fields;
  int16_t Form = -1;
  int16_t Copy = 0;
  int32_t PrintedPage = 0;  // 0: the whole page; from 1: one printed page
  int32_t Width = 700;      // pixels the page is laid out for
  int32_t Zoom = 100;       // pixels per 240 page units
  std::string Output;       // the PNG (or PDF with Pdf)
  bool Pdf = false;
  // --frames: list the laid-out page's field frames instead of rendering.
  bool Frames = false;
  // --compare A B.
  std::string CompareA, CompareB;
  bool Compare() const { return !CompareA.empty(); }
};

// Parses "GROUP.K[n]=value" or "GROUP.K[row,n]=value"; nothing when the
// text is not of that form.
std::optional<TFieldAssignment> ParseFieldAssignment(const std::string& text);

// Parses the arguments after the program name; on a fault answers nothing
// and puts the reason in error.
std::optional<TShotOptions> ParseShotArguments(const std::vector<std::string>& args, std::string& error);

// The usage text.
std::string ShotUsage();

// An amount as typed, "1234.56", "-12" or "1,234.5", in units of
// 1/10000; nothing for other text or more than four decimals.
std::optional<int64_t> ParseAmountText(const std::string& text);
