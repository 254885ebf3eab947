#pragma once
// The display-mode routines: the resolution options switch the screen for this
// run, and every exit returns it to the configured mode. Neither reports
// anything: a mode the display does not offer leaves the screen as it is.

#include <QSize>
#include <optional>

// Switches the screen to X x Y pixels (rounded, halves to even). A request
// for 0 x 0 returns to the configured mode.
void ChangeRes(float X, float Y);

// The same request; the exit passes nothing, which asks for 0 x 0: the
// configured mode.
void RestoreRes(double X = 0, double Y = 0);

// The size a request asks for: X and Y rounded to whole pixels, halves to even;
// absent when either is not a size at all (negative, not finite, too large).
std::optional<QSize> requestedDisplaySize(double X, double Y);
