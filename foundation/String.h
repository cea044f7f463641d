#ifndef MY_STRING_H
#define MY_STRING_H

#include <string>

namespace My {

// Character classes are those of the C locale, whatever the process locale is.
std::string trimStrLeft(std::string const& s);
std::string trimStrRight(std::string const& s);
std::string trimStr(std::string const& s);
bool validCName(std::string const& s);
std::string getLeftPart(std::string const& s, char separator);
std::string getRightPart(std::string const& s, char separator);
std::string replaceStr(std::string const& s, std::string const& pattern, std::string const& replacement);

// Like "%g" with the given precision, always with "." as decimal point.
std::string toString(double const& value, int precision);

template <class T> std::string toString(T const& value);
extern template std::string toString<int>(int const&);
extern template std::string toString<unsigned int>(unsigned int const&);
extern template std::string toString<long>(long const&);

// Reads a decimal number at the start of the text (after white space). Leaves
// *out unchanged and returns false when there is none or it overflows.
template <class T> bool stringTo(std::string const& s, T* out);
template <> bool stringTo<double>(std::string const& s, double* out);

bool isSpace(unsigned char c);
bool isDigit(unsigned char c);
bool isAlpha(unsigned char c);

} // namespace My

#endif
