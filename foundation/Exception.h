#ifndef MY_EXCEPTION_H
#define MY_EXCEPTION_H

#include <string>

namespace My {

// The one error type of the system's own code. Deliberately not derived from
// std::exception: only handlers of My::Exception (or catch-all) see it.
class Exception
{
public:
    explicit Exception(std::string message) : message(std::move(message)) {}
    virtual ~Exception() = default;

    std::string what() const { return message; }
    void setWhat(std::string const& newMessage) { message = newMessage; }

private:
    std::string message;
};

} // namespace My

#endif
