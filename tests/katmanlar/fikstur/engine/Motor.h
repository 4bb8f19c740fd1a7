#pragma once
// The engine reaching up into the windows, written in angle brackets and without a blank:
// must be refused.
#include<mainwindow/Pencere.h>
