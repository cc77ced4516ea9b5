#pragma once
// Internal to the preference store: the SQLite file layer it opens its file
// through. It passes everything to the platform's own layer, except that a
// process-wide switch makes writes fail the way a full disk makes them fail.

namespace kv {

/// Registers the layer on first use and returns its name for sqlite3_open_v2.
const char* WriteFailureVfsName();
void SetVfsWriteFailure(bool fail);
bool VfsWriteFailure();

}  // namespace kv
