#ifndef MY_NUMEXPR_H
#define MY_NUMEXPR_H

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <cmath>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

namespace My {

// One numeric expression of the system's expression language with the
// variables and functions it may use. Declarations are bound to values and
// function objects by the index each received when it was defined.
class NumExpr
{
public:
    class VarDecl
    {
    public:
        VarDecl() = default;
        explicit VarDecl(std::string const& name) : name(name) {}
        VarDecl(VarDecl const&) = default;
        VarDecl& operator=(VarDecl const&) = default;

        std::string const& getName() const { return name; }
        void setName(std::string const& newName) { name = newName; }
        int getIndex() const { return index; }

        bool operator==(VarDecl const& other) const { return name == other.name; }
        bool operator<(VarDecl const& other) const { return name < other.name; }

    private:
        friend class NumExpr;
        std::string name;
        int index = -1;
    };

    class FuncDecl
    {
    public:
        FuncDecl() = default;
        FuncDecl(std::string const& name, unsigned int nbParams) : name(name), nbParams(nbParams) {}
        FuncDecl(FuncDecl const&) = default;
        FuncDecl& operator=(FuncDecl const&) = default;

        std::string const& getName() const { return name; }
        void setName(std::string const& newName) { name = newName; }
        unsigned int getNbParams() const { return nbParams; }
        void setNbParams(unsigned int n) { nbParams = n; }
        int getIndex() const { return index; }

        bool operator==(FuncDecl const& other) const { return name == other.name; }
        bool operator<(FuncDecl const& other) const { return name < other.name; }

    private:
        friend class NumExpr;
        std::string name;
        unsigned int nbParams = 0;
        int index = -1;
    };

    // Every error of the language: a code from 0 to 9 and the position in the
    // text (-1 unless the error comes from parsing).
    class Exception : public My::Exception
    {
    public:
        Exception(int num, std::string const& message, int pos) : My::Exception(message), pos(pos), num(num)
        {}
        ~Exception() override = default;

        int getPos() const { return pos; }
        int getNum() const { return num; }

    private:
        int pos;
        int num;
    };

    // A host function: takes the argument array (null without parameters).
    // Held by plain pointer and never deleted through this interface.
    class IFunctor
    {
    public:
        virtual double operator()(double* args) = 0;

    protected:
        constexpr IFunctor() = default;
        IFunctor(IFunctor const&) = default;
        IFunctor& operator=(IFunctor const&) = default;
        ~IFunctor() = default;
    };

    class DefaultFunctor : public IFunctor
    {
    public:
        constexpr explicit DefaultFunctor(double (*function)(double*)) : function(function) {}
        double operator()(double* args) override { return function(args); }

    private:
        double (*function)(double*);
    };

    class Node;
    class ValueNode;
    class VarNode;
    class FuncNode;
    class GroupNode;
    class SignedNode;
    class NotNode;
    class ConditionalNode;
    class BinaryOperationNode;
    class AddOperationNode;
    class SubOperationNode;
    class MulOperationNode;
    class DivOperationNode;
    class ModuloOperationNode;
    class PowerOperationNode;
    class EqualOperationNode;
    class NotEqualOperationNode;
    class LessOperationNode;
    class GreaterOperationNode;
    class LessOrEqualOperationNode;
    class GreaterOrEqualOperationNode;
    class AndOperationNode;
    class OrOperationNode;

    class Lexer;
    struct parsing_context_t;
    class Program; // the compiled, flat form that eval runs

    NumExpr();
    NumExpr(NumExpr const& other);
    NumExpr& operator=(NumExpr const& other);
    virtual ~NumExpr();

    // Copies declarations and tree. The declarations are shared until either
    // expression changes its own; the copy's nodes then refer to the copy's
    // declarations (same list positions).
    void copy(NumExpr const& other);

    void defineVar(unsigned int position, VarDecl const& decl);
    void defineVar(VarDecl const& decl);
    void defineVars(unsigned int position, List<VarDecl> const& decls);
    void defineVars(List<VarDecl> const& decls);
    void defineFunc(unsigned int position, FuncDecl const& decl);
    void defineFunc(FuncDecl const& decl);
    void defineFuncs(unsigned int position, List<FuncDecl> const& decls);
    void defineFuncs(List<FuncDecl> const& decls);

    void clearVar(std::string const& name);
    void clearFunc(std::string const& name);
    void clearExpr();
    void clear();

    void renameVar(std::string const& oldName, std::string const& newName);
    void renameFunc(std::string const& oldName, std::string const& newName);

    static bool isNameValid(std::string const& name);
    bool isNameFree(std::string const& name) const;
    VarDecl const* findVarDecl(std::string const& name) const;
    FuncDecl const* findFuncDecl(std::string const& name) const;
    List<VarDecl> const& getVarDecls() const;
    List<FuncDecl> const& getFuncDecls() const;

    List<VarDecl const*> getUsedVars() const;
    List<FuncDecl const*> getUsedFuncs() const;
    bool isVarUsed(std::string const& name) const;
    bool isFuncUsed(std::string const& name) const;

    // Parses the text; on failure the previous tree stays.
    void defineExpr(std::string const& text);
    bool isDefined() const { return rootNode.get() != nullptr; }
    // The fast path of evaluation: runs the compiled form of the tree.
    double eval(List<double> const& values, List<IFunctor*> const& functors) const;
    std::string toStr() const;
    bool operator==(NumExpr const& other) const { return toStr() == other.toStr(); }

    // The root handle, null when no expression is defined.
    IPoly<Node> const* getRootNode() const { return rootNode.get(); }
    // Adopts the tree; a tree held before is deleted.
    void setRootNode(IPoly<Node>* root);

    static double getMaxValue();
    static double getMinValue();

    // Built-in constant and functions.
    static double const vPi;
    static bool randinit;
    static DefaultFunctor fAbsFunctor, fACosFunctor, fASinFunctor, fATanFunctor, fATan2Functor, fCeilFunctor,
        fCosFunctor, fExpFunctor, fFloorFunctor, fLnFunctor, fMaxFunctor, fMinFunctor, fRandFunctor,
        fRoundFunctor, fSinFunctor, fSgnFunctor, fSqrtFunctor, fTanFunctor;

    static List<VarDecl> getStdVarDecls();
    static List<double> getStdVarVals();
    static List<FuncDecl> getStdFuncDecls();
    static List<IFunctor*> getStdFunctors();
    static double evalStdExpr(std::string const& text);
    static int myrand();

    static double fAbs(double* args);
    static double fACos(double* args);
    static double fASin(double* args);
    static double fATan(double* args);
    static double fATan2(double* args);
    static double fCeil(double* args);
    static double fCos(double* args);
    static double fExp(double* args);
    static double fFloor(double* args);
    static double fLn(double* args);
    static double fMax(double* args);
    static double fMin(double* args);
    static double fRand(double* args);
    static double fRound(double* args);
    static double fSin(double* args);
    // The argument of sin, cos and tan reduced to one turn, as fmod does it:
    // an argument within one turn is its own remainder.
    static double reduceTurn(double x) { return std::fabs(x) < turn ? x : std::fmod(x, turn); }
    static constexpr double turn = 2 * 3.141592653589793; // 2 * vPi, known to the compiler
    static double fSgn(double* args);
    static double fSqrt(double* args);
    static double fTan(double* args);

    // Declarations in their list order, found by name in constant time, and
    // one past the highest index in use, so that a declaration defined after a
    // removal never shares a slot with a live one.
    template <class Decl> struct Table
    {
        List<Decl> list;
        std::unordered_map<std::string, Decl const*> byName;
        int next = 0;
    };
    using VarTable = Table<VarDecl>;
    using FuncTable = Table<FuncDecl>;

private:
    void installRoot(IPoly<Node>* root);
    // The declarations to change: a table shared with other expressions is
    // copied first, and the tree's nodes follow the copy.
    VarTable& ownVarDecls();
    FuncTable& ownFuncDecls();
    // Points the tree's nodes from the declarations of `from` to those at the
    // same list positions of `to`, and compiles it again (errors name them).
    template <class Decl> void moveNodes(Table<Decl> const& from, Table<Decl> const& to);

    // Declarations are read far more often than changed, and most expressions
    // declare the same ones: copies share the tables (never changed while
    // shared), and equal function lists defined in bulk are held once. Null
    // when empty.
    std::shared_ptr<VarTable> varDecls;
    std::shared_ptr<FuncTable> funcDecls;
    bool funcDeclsShared = false;
    Owner<IPoly<Node>> rootNode;
    std::unique_ptr<Program> program; // null exactly when no tree is held
};

// The scanner: cuts one expression text into tokens and counts the
// characters consumed.
class NumExpr::Lexer
{
public:
    enum Token
    {
        END = 0,
        NAME = 258,
        NUMBER = 259,
        OR = 260,
        AND = 261,
        MOD = 262,
        NOT = 263,
        FORBIDDEN_CHAR = 264
    };

    explicit Lexer(std::istream* input) : input(input) {}
    Lexer(Lexer const&) = delete;
    Lexer& operator=(Lexer const&) = delete;
    virtual ~Lexer() = default;

    // Returns the next token code; NAME and NUMBER store a new string (owned
    // by the receiver) with the token's text through the value slot.
    virtual int yylex();

    // Index of the last character consumed; -1 before the first.
    int getPosition() const { return position; }
    void setPosition(int newPosition) { position = newPosition; }
    void setValueSlot(std::string** slot) { valueSlot = slot; }

private:
    void load();

    std::istream* input;
    std::string buffer;
    std::size_t at = 0;
    bool loaded = false;
    int position = -1;
    std::string** valueSlot = nullptr;
};

struct NumExpr::parsing_context_t
{
    parsing_context_t() = default;
    parsing_context_t(parsing_context_t const&) = delete;
    parsing_context_t& operator=(parsing_context_t const&) = delete;

    Lexer* lexer = nullptr;
    NumExpr* expression = nullptr;
    // The finished tree; owned by the context until defineExpr takes it.
    IPoly<Node>* root = nullptr;
    std::string message;
    int code = 0;
};

} // namespace My

// Returns 0 on success, 1 after an error, 2 when the parser stack is full.
int NumExpr_parse(My::NumExpr::parsing_context_t& context);
void NumExpr_error(My::NumExpr::parsing_context_t& context, char const* message);

#include "foundation/NumExprNode.h"

#endif
