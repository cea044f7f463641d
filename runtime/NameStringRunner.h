#ifndef TAVIK_NAMESTRINGRUNNER_H
#define TAVIK_NAMESTRINGRUNNER_H

#include <string>

namespace Tavik {

// A name as it was when the scene was compiled.
class NameStringRunner
{
public:
    NameStringRunner() = default;
    virtual ~NameStringRunner() = default;
    virtual void work(std::string* out) const;

    std::string value;
};

} // namespace Tavik

#endif
