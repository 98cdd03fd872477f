/*
 * Pairs QPainter's save() with restore(), so nested guards unwind in reverse order.
 */
#include "app/lib/draw/qt/painterstateguard.h"

#include <QPainter>

TPainterStateGuard::TPainterStateGuard(QPainter& painter) : painter_(painter) { painter_.save(); }
TPainterStateGuard::~TPainterStateGuard() { painter_.restore(); }
