#pragma once

class frmMain;

// The designer's one main window over the global state, made on first use. It goes when
// the global state ends (before the document it shows), or with anaPencereyiBirak.
frmMain& AnaPencere();
bool anaPencereVar();
void anaPencereyiBirak();
