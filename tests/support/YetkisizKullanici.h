#pragma once

#include <QString>
#include <optional>

// Cases about files and folders the user may not write. Root may write them all, and CI
// runs as root: there the running test function (with its data row) runs once more in a
// child of this test program as the user "nobody" (setpriv), in a temporary folder under
// /tmp that it owns, without the test PostgreSQL server. Returns what went wrong in that
// child (empty when it passed the case), or nothing when not running as root: then the
// caller runs the case itself.
std::optional<QString> yetkisizKullaniciylaKos();
