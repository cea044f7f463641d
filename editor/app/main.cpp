/*
 * Makes Tavik2DApp the application that wxWidgets creates and runs.
 */
#include "editor/app/Tavik2DApp.h"

wxIMPLEMENT_APP(Tavik2DApp);
