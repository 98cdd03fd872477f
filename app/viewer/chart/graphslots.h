// The interface slots that the chart kinds share, answered from the chart
// classes: the head (slots 3-9) for every chart and the axis properties
// (slots 10-25) for the bar and line charts. QueryInterface answers
// IUnknown and the chart's own interface; reference counting does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "app/viewer/chart/axisgraph.h"
#include "framework/graphinterfaces.h"

// Joins a chart class and a COM-style interface in one object. The interface's virtual methods are
// answered by Base's members, so chart code and interface callers work on the same state.
template <class Base, class Interface>
class TGraphHeadSlots : public Base, public Interface {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override {
    if (!object) return E_POINTER;
    // The pointer handed out is that of the Interface part, which can differ from the address of
    // the chart object itself. IUnknown gets the same pointer.
    if (iid == IUnknown::kIid || iid == Interface::kIid) {
      *object = static_cast<Interface*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The object never frees itself, so holding an interface pointer does not keep the chart alive;
  // its owner decides that.
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  // The Base:: qualifier matters here and below: without it the method would call itself without
  // end.
  void BeginUpdate() override { Base::BeginUpdate(); }
  void EndUpdate() override { Base::EndUpdate(); }
  // Charts with data of their own override this, empty their data and then call it.
  void Clear() override { Base::Clear(); }
  void GetSeriesName(std::int32_t index, std::string& name) override { name = Base::SeriesName(index); }
  // Base is a template parameter, so its members are found only through this-> or Base::.
  void GetUnitMeasure(std::string& text) override { text = this->UnitMeasure; }
  void SetSeriesName(std::int32_t index, const std::string& name) override { Base::SetSeriesName(index, name); }
  void SetUnitMeasure(const std::string& text) override { this->UnitMeasure = text; }
};

template <class Interface>
class TAxisGraphSlots : public TGraphHeadSlots<TAxisGraph, Interface> {
 public:
  std::uint8_t GetGridLines() override { return this->GridLines; }
  std::uint8_t GetXAxisType() override { return this->XAxis.Kind; }
  std::int32_t GetXMaximum() override { return this->XAxis.FixedMax; }
  std::int32_t GetXMinimum() override { return this->XAxis.FixedMin; }
  std::uint8_t GetXMinMax() override { return this->XAxis.UseFixed; }
  std::int32_t GetYMaximum() override { return this->YAxis.FixedMax; }
  std::int32_t GetYMinimum() override { return this->YAxis.FixedMin; }
  std::uint8_t GetYMinMax() override { return this->YAxis.UseFixed; }
  // The interface passes switches as bytes; any value other than 0 turns them on. SetXAxisType
  // passes its byte on unchanged, since it is a kind and not a switch.
  void SetGridLines(std::uint8_t value) override { TAxisGraph::SetGridLines(value != 0); }
  void SetXAxisType(std::uint8_t value) override { TAxisGraph::SetXAxisType(value); }
  void SetXMaximum(std::int32_t value) override { TAxisGraph::SetXMaximum(value); }
  void SetXMinimum(std::int32_t value) override { TAxisGraph::SetXMinimum(value); }
  void SetXMinMax(std::uint8_t value) override { TAxisGraph::SetXMinMax(value != 0); }
  void SetYMaximum(std::int32_t value) override { TAxisGraph::SetYMaximum(value); }
  void SetYMinimum(std::int32_t value) override { TAxisGraph::SetYMinimum(value); }
  void SetYMinMax(std::uint8_t value) override { TAxisGraph::SetYMinMax(value != 0); }
};
