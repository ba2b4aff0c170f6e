// A header a page prints whole.
#pragma once

inline int Kept() { return 1; }
