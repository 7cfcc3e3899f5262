// The numbers of the program's resources, shared by the resource script and the code that
// loads them. Plain macros: the resource compiler reads this file too.
#pragma once

#define TARVELLO_ICON_APP 1  // resources/windows/tarvello.ico: the window and the program
#define TARVELLO_ICON_COPY 2 // resources/windows/copy.ico: the copy buttons
