// The shared Qt services sit on platform and base, below both programs.
#include "qtshared/instance.h"
#include "base/cmdline.h"
#include "platform/ipc/channelclient.h"
#include "app/shell/qt/program/mainwindow.h"
