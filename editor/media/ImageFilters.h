#ifndef TAVIK_IMAGEFILTERS_H
#define TAVIK_IMAGEFILTERS_H

// Neighbourhood filters of RGB pictures, in place (on their wx prefix see
// ImageProc.h). A filter reads a copy of the picture made when it is built, so
// pixels already written never feed later ones; the neighbourhood is
// mirrored at the borders without repeating the edge.

#include <wx/dynarray.h>
#include <wx/image.h>

class wxImageFilter
{
public:
    wxImageFilter(wxImage& target, int size);
    virtual ~wxImageFilter();

    // Writes the 3 bytes of the target pixel at column x, row y.
    virtual void AdjustPixel(unsigned char* pixel, int x, int y) = 0;
    // Whether the filter can run on its picture: an odd size whose half fits
    // inside the picture (so mirrored positions stay on it), and whatever the
    // subclass needs besides.
    virtual bool IsOk() const;
    // Filters the whole target; a filter that is not ok leaves it untouched
    // and answers false.
    bool Run();

protected:
    // The source pixel of a neighbourhood position, mirrored at the borders.
    unsigned char const* SourcePixel(int x, int y) const;

    wxImage& target;
    wxImage source;
    int size;
};

enum wxLinearImageFilterType : int
{
    wxLINEAR_FILTER_MEAN = 0,   // every weight 1
    wxLINEAR_FILTER_PYRAMID = 1 // weights rising to the middle and falling after it
};

class wxLinearImageFilter : public wxImageFilter
{
public:
    wxLinearImageFilter(wxImage& target, wxLinearImageFilterType type, int size);
    ~wxLinearImageFilter() override;

    void AdjustPixel(unsigned char* pixel, int x, int y) override;
    // Also refuses an unknown kind (no kernel) and a zero sum of weights.
    bool IsOk() const override;

    wxArrayInt const& GetKernel() const { return kernel; }

private:
    wxArrayInt kernel;
    long sum = 0;
};

class wxMedianImageFilter : public wxImageFilter
{
public:
    wxMedianImageFilter(wxImage& target, int size);
    ~wxMedianImageFilter() override;

    void AdjustPixel(unsigned char* pixel, int x, int y) override;
    // Also refuses a size below 3.
    bool IsOk() const override;
};

// The first minus the second: the ascending order of the median's arrays.
int IntCompareValues(int first, int second);

#endif
