// The chart interfaces: a chart data object receives a chart's IUnknown,
// asks it for the interface of its kind and fills the chart through it.
// Operations are in their fixed slot order (after IUnknown's three);
// Booleans and axis kinds pass as bytes, strings as Windows-1252 texts,
// values as extended reals. The chart's reference counting does nothing:
// the chart frame owns the chart.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/interfaceids.h"
#include "platform/com/unknown.h"

// Slots 3-9, shared by the three chart interfaces.
class IKBGraphHead : public IUnknown {
 public:
  virtual void BeginUpdate() = 0;
  virtual void Clear() = 0;
  virtual void EndUpdate() = 0;
  virtual void GetSeriesName(std::int32_t index, std::string& name) = 0;
  virtual void GetUnitMeasure(std::string& text) = 0;
  virtual void SetSeriesName(std::int32_t index, const std::string& name) = 0;
  virtual void SetUnitMeasure(const std::string& text) = 0;

 protected:
  ~IKBGraphHead() = default;
};

// Slots 10-25, shared by the line and bar interfaces.
class IKBAxisGraphHead : public IKBGraphHead {
 public:
  virtual std::uint8_t GetGridLines() = 0;
  virtual std::uint8_t GetXAxisType() = 0;
  virtual std::int32_t GetXMaximum() = 0;
  virtual std::int32_t GetXMinimum() = 0;
  virtual std::uint8_t GetXMinMax() = 0;
  virtual std::int32_t GetYMaximum() = 0;
  virtual std::int32_t GetYMinimum() = 0;
  virtual std::uint8_t GetYMinMax() = 0;
  virtual void SetGridLines(std::uint8_t value) = 0;
  virtual void SetXAxisType(std::uint8_t value) = 0;
  virtual void SetXMaximum(std::int32_t value) = 0;
  virtual void SetXMinimum(std::int32_t value) = 0;
  virtual void SetXMinMax(std::uint8_t value) = 0;
  virtual void SetYMaximum(std::int32_t value) = 0;
  virtual void SetYMinimum(std::int32_t value) = 0;
  virtual void SetYMinMax(std::uint8_t value) = 0;

 protected:
  ~IKBAxisGraphHead() = default;
};

// The points of one line: slots 0-2 answer no interface and count nothing.
class IKBLineData : public IUnknown {
 public:
  // A point whose X is already held is ignored.
  virtual void AddPoint(long double x, long double y) = 0;

 protected:
  ~IKBLineData() = default;
};

class IKBLineGraph : public IKBAxisGraphHead {
 public:
  static constexpr GUID kIid = IID_IKBLineGraph;
  // A new line (series) with its colour and name; Line receives its points.
  virtual void AddLine(std::int32_t color, const std::string& name, IKBLineData*& line) = 0;
  virtual std::uint8_t GetLineStyle() = 0;
  virtual void SetLineStyle(std::uint8_t value) = 0;

 protected:
  ~IKBLineGraph() = default;
};

class IKBBarGraph : public IKBAxisGraphHead {
 public:
  static constexpr GUID kIid = IID_IKBBarGraph;
  // Values beyond the series count are ignored; missing ones are 0.
  virtual void AddItem(const std::string& label, std::span<const long double> values) = 0;
  virtual std::int16_t GetCaptionAngle() = 0;
  virtual std::int16_t GetSeriesCount() = 0;
  virtual std::uint8_t GetBarStyle() = 0;
  virtual void SetCaptionAngle(std::int16_t value) = 0;
  // Clamped to 1-10; a new count empties the chart.
  virtual void SetSeriesCount(std::int16_t value) = 0;
  virtual void SetBarStyle(std::uint8_t value) = 0;

 protected:
  ~IKBBarGraph() = default;
};

class IKBPieGraph : public IKBGraphHead {
 public:
  static constexpr GUID kIid = IID_IKBPieGraph;
  // Extra is kept with the slice; nothing reads it.
  virtual void AddSlice(const std::string& name, std::int32_t extra, long double value) = 0;

 protected:
  ~IKBPieGraph() = default;
};
