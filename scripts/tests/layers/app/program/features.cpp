// The program's composition of its features may name their registration
// headers, and nothing else of them.
#include "app/audit/qt/auditfeature.h"
#include "app/finish/qt/finishfeature.h"
#include "app/print/qt/printfeature.h"
#include "app/help/qt/helpfeature.h"
#include "app/interview/qt/interviewfeature.h"
#include "app/print/schedule/qt/viewer/rsiviewer.h"
#include "app/fields/qt/fieldsfeature.h"
