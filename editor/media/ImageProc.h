#ifndef TAVIK_IMAGEPROC_H
#define TAVIK_IMAGEPROC_H

// Colour adjustments of RGB pictures in place, over the whole picture or a
// rectangle of it, and conversions between RGB and HSL. The wx prefix of
// these functions and of the filters (ImageFilters.h) is their given name,
// not the toolkit's: nothing here belongs to wxWidgets. Amounts of type char are signed bytes (-128 to 127)
// whatever the platform's char.

#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

// Entry i: the contrast weight of a pixel of brightness i; 256 entries once
// InitializateContrastTable has run.
extern wxArrayInt contrastTable;

typedef void (*wxAdjustColoursFunc)(unsigned char& red, unsigned char& green, unsigned char& blue,
                                    void* data);

// Calls the function on every pixel of the rectangle, clipped to the picture;
// pixels of the picture's mask colour are left alone.
void wxAdjustColours(wxImage& image, wxRect rect, void* data, wxAdjustColoursFunc function);

unsigned char wxAdjustBrightness(unsigned char value, char amount);
void wxAdjustBrightness(unsigned char& red, unsigned char& green, unsigned char& blue, char amount);
void wxAdjustBrightnessFunc(unsigned char& red, unsigned char& green, unsigned char& blue, void* amount);
void wxAdjustBrightness(wxImage& image, char amount);
void wxAdjustBrightness(wxImage& image, wxRect rect, char amount);

unsigned char wxAdjustToColour(unsigned char value, unsigned char channel);
void wxAdjustToColour(unsigned char& red, unsigned char& green, unsigned char& blue, wxColour const& colour);
void wxAdjustToColourFunc(unsigned char& red, unsigned char& green, unsigned char& blue, void* colour);
void wxAdjustToColour(wxImage& image, wxColour colour);
void wxAdjustToColour(wxImage& image, wxRect rect, wxColour colour);

unsigned char wxGetBrightness(unsigned char red, unsigned char green, unsigned char blue);
void InitializateContrastTable();
// The brightness amount that contrast applies to a pixel of brightness b,
// kept within the signed byte range.
char wxContrastAmount(unsigned char brightness, char amount);
void wxAdjustContrast(unsigned char& red, unsigned char& green, unsigned char& blue, char amount);
// Unlike brightness and tint, contrast also changes pixels of the mask colour.
void wxAdjustContrast(wxImage& image, char amount);
void wxAdjustContrast(wxImage& image, wxRect rect, char amount);

// Hue, saturation and lightness, each from 0 to 1 (pure red has hue 1).
void RGB2HSL(wxColour colour, double& hue, double& saturation, double& lightness);
wxColour HSL2RGB(double hue, double saturation, double lightness);

#endif
