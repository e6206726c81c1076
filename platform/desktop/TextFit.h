#pragma once

class QWidget;

// The forms place their controls where their design says, for English
// texts. A text of another language may need more room: a label, button,
// check box or group box whose text does not fit, or a spin box too narrow
// for its widest value in the user's formats, grows by what it lacks (a
// right-aligned label to the left, into the room there), and where the text
// would run into the next control on its row, or past the edge of what holds
// it, the form opens a column before that, up to the window: what lies right
// of the line moves right, what spans it grows (a push button moves, keeping
// its size). Where every text fits nothing moves. Returns how much wider the
// window's contents became.
int FitTexts(QWidget& window);

// The pixels the control's text lacks at the control's width: 0 when it
// fits, or for a control without a text of its own.
int TextShortfall(const QWidget& control);
