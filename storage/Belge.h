#pragma once

// Loads the file AktifDosya into a fresh document and makes it AktifRapor. On failure
// the notice "Bu geçerli bir rapor dosyası değil." is shown, the open document stays and
// the result is false.
bool DosyadanYukle();
