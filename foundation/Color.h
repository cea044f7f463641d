/*
 * Keeps a colour as four independent bytes, all zero by default, which the setters overwrite
 * without any check.
 */
#ifndef MY_COLOR_H
#define MY_COLOR_H

namespace My {

// Red, green, blue and alpha bytes.
class Color
{
public:
    Color() = default;
    Color(unsigned char r, unsigned char g, unsigned char b, unsigned char a) : r(r), g(g), b(b), a(a) {}
    Color(Color const&) = default;
    Color& operator=(Color const&) = default;
    // Being virtual, it allows deletion through a Color pointer, but the object is then more than
    // its four bytes: don't copy it as raw pixel data.
    virtual ~Color() = default;

    unsigned char getR() const { return r; }
    unsigned char getG() const { return g; }
    unsigned char getB() const { return b; }
    unsigned char getA() const { return a; }
    // A wider argument is reduced modulo 256, not clamped: 256 stores 0.
    void setR(unsigned char v) { r = v; }
    void setG(unsigned char v) { g = v; }
    void setB(unsigned char v) { b = v; }
    void setA(unsigned char v) { a = v; }
    void set(unsigned char nr, unsigned char ng, unsigned char nb, unsigned char na)
    {
        r = nr;
        g = ng;
        b = nb;
        a = na;
    }

private:
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 0;
};

} // namespace My

#endif
