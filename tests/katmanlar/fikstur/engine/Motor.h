#pragma once
// The engine reaching up into the windows, written in angle brackets: must be refused.
#include <mainwindow/Pencere.h>
