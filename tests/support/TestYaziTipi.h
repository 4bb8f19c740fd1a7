#pragma once

#include <QString>

// Registers the font shipped with the tests (DejaVu Sans) and returns its family, so
// that painting tests do not depend on the fonts of the machine.
QString testYaziTipi();
