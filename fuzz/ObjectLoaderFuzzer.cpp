// Feeds arbitrary bytes to the reader of object files, as the object panel's
// Load does: every input ends in a loaded object or an archive error that
// leaves the object as it was, never a crash, a hang or a leak. What loads is
// checked, compiled, copied and written and read again. The tests replay its
// corpus in fuzz/object-corpus.
#include "model/core/NameString.h"
#include "model/object/Object.h"
#include "model/scene/SceneFile.h"
#include "runtime/ObjectRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const text(reinterpret_cast<char const*>(data), size);
    Tavik::Object object;
    object.getName()->set("kept");
    std::string const before = Tavik::writeObjectText(object);
    try {
        Tavik::readObjectText(text, object);
    } catch (boost::archive::archive_exception const&) {
        if (Tavik::writeObjectText(object) != before)
            std::abort(); // a failed load changed the object
        return 0;
    }
    try {
        object.check();
        std::unique_ptr<Tavik::ObjectRunner> runner(object.compile());
    } catch (My::Exception const&) {
    }
    Tavik::Object const copy(object);
    Tavik::Object again;
    Tavik::readObjectText(Tavik::writeObjectText(copy), again);
    return 0;
}
