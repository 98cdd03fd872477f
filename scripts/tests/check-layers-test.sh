#!/usr/bin/env bash
# The layer check fails on its fixture and names every file and line that
# reaches up (a layer, a sub-folder of framework, module or app, a layer's own
# tests), every program file that includes the module (not the programs'
# tests), every header of a feature folder another feature folder's file
# includes (not its tests), every header of a feature folder a file of the
# shell includes (its qt folders too; not its tests), every header of a
# feature folder but its registration header that a file of the program
# includes (not its tests), every file of the update
# program that includes the main program's, every program file that includes
# the module's form set (not its language set list, not the programs' tests)
# and every folder without a layer, and nothing else.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-layers.sh" "$here/layers")
status=$?
expected='app/lib/recent/mruentries.cpp:3: app/lib may not include "app/shell/qt/program/mainwindow.h" (app/shell is above it)
app/print/run/printrun.cpp:2: app may not include "framework/formset/formset.h" (programs reach the form set by framework/module)
app/shell/hostfile.cpp:4: app may not include "module/file/returnfile.h" (programs reach the module by framework/module)
app/fields/qt/fieldsfeature.cpp:3: app/fields may not include "app/audit/auditfilter.h" (features reach each other through app/host)
app/finish/qt/finishfeature.cpp:5: app/finish may not include "app/print/run/printrecord.h" (features reach each other through app/host)
app/finish/qt/finishfeature.cpp:6: app/finish may not include "app/filing/qt/dialog/dlgfilebyinternet.h" (features reach each other through app/host)
app/interview/qt/interviewfeature.cpp:2: app/interview may not include "app/fields/qt/fieldcommands.h" (features reach each other through app/host)
app/import/qt/importfeature.cpp:3: app/import may not include "app/finish/qt/finishsheet.h" (features reach each other through app/host)
app/shell/qt/fiscoraservicespick.cpp:3: app/shell may not include "app/fields/qt/dlgpicklist.h" (features register with it through app/host)
app/shell/layouts.h:2: app/shell may not include "app/interview/layouttable.h" (features register with it through app/host)
app/program/features.cpp:8: app/program may not include "app/print/schedule/qt/viewer/rsiviewer.h" (it names each feature by its registration header)
app/shell/qt/program/mainwindow.cpp:4: app/shell may not include "app/program/features.h" (app/program is above it)
app/shell/qt/program/mainwindowaudit.cpp:4: app/shell may not include "app/audit/qt/auditpanel.h" (features register with it through app/host)
app/shell/qt/program/mainwindowfinish.cpp:4: app/shell may not include "app/print/qt/printfeature.h" (features register with it through app/host)
app/shell/qt/program/mainwindowfinish.cpp:5: app/shell may not include "app/finish/qt/finishfeature.h" (features register with it through app/host)
app/shell/qt/program/mainwindowhelp.cpp:4: app/shell may not include "app/help/helpcommand.h" (features register with it through app/host)
app/shell/qt/program/mainwindowhelp.cpp:5: app/shell may not include "app/help/qt/helpfeature.h" (features register with it through app/host)
app/shell/qt/program/mainwindowinterview.cpp:4: app/shell may not include "app/interview/layouttable.h" (features register with it through app/host)
app/shell/qt/program/mainwindowinterview.cpp:5: app/shell may not include "app/interview/qt/interviewpane.h" (features register with it through app/host)
app/shell/qt/interviewhost.h:4: app/shell may not include "app/interview/layoutcontroller.h" (features register with it through app/host)
app/shell/qt/scheduletabview.cpp:4: app/shell may not include "app/print/schedule/qt/viewer/rsiviewer.h" (features register with it through app/host)
app/shell/qt/scheduletabview.cpp:5: app/shell may not include "app/print/selection/qt/rsipopup.h" (features register with it through app/host)
base/settings.h:3: base may not include "framework/filer.h" (layer framework is above it)
extras: folder has no layer
framework/eval/lower.cpp:3: framework may not include "app/lib/recent/mruentries.h" (layer app is above it)
framework/moduledef/formlist.cpp:4: framework/moduledef may not include "framework/eval/tokens.h" (framework/eval is above it)
framework/moduledef/formlist.cpp:5: framework/moduledef may not include "framework/module/ikbformset.h" (framework/module is above it)
framework/tests/filer_test.cpp:3: framework may not include "framework/header/fileheader.h" (framework/header is above it)
module/calc/taxdue.cpp:4: module/calc may not include "module/audit/auditrun.h" (module/audit is above it)
module/tests/loader_test.cpp:3: module may not include "app/shell/moduleloader.h" (layer app is above it)
platform/registry.h:3: platform may not include "tools/lib/modc/modc.h" (layer tools is above it)
qtshared/instance.cpp:5: qtshared may not include "app/shell/qt/program/mainwindow.h" (layer app is above it)
updater/main.cpp:4: updater may not include "tools/lib/modc/modc.h" (layer tools is above it)
updater/trayicon.cpp:2: updater may not include "module/client/client.h" (programs reach the module by framework/module)
updater/trayicon.cpp:3: updater may not include "framework/formset/formsetsettings.h" (programs reach the form set by framework/module)
updater/window/qt/updateprogress.cpp:4: updater may not include "app/lib/screen/qt/workarea.h" (what both programs use is in qtshared)'
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$(sort <<<"$expected")" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "layer check fails on its fixture as it should"
