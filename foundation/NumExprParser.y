/* Grammar of the expression language. Built with bison: its LALR(1) tables
   with default reductions decide how far the parser reads ahead, and so the
   error positions and the "expecting" part of syntax messages. */

%code requires {
#include "foundation/NumExpr.h"
#include <string>
}

%code {
#include "foundation/String.h"

#include <cmath>
#include <cstring>
#include <memory>

/* Room for 200 pending symbols at first, doubled when full, at most 10000. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

using Node = My::NumExpr::Node;
using Handle = My::IPoly<Node>;
using Args = My::List<Handle>;

template <class D, class... A>
Handle* makeNode(A... args)
{
    return new My::Poly<Node, D>(new D(args...));
}

void fail(My::NumExpr::parsing_context_t& context, int code, std::string const& message)
{
    context.code = code;
    context.message = message;
}

} // namespace

int NumExpr_lex(NUMEXPR_STYPE* value, My::NumExpr::parsing_context_t& context);
}

%define api.pure full
%define api.prefix {NumExpr_}
%define api.token.prefix {TOKEN_}
%define parse.error custom
%parse-param {My::NumExpr::parsing_context_t& context}
%lex-param {My::NumExpr::parsing_context_t& context}
%expect 0

%union {
    std::string* text;
    My::IPoly<My::NumExpr::Node>* node;
    My::List<My::IPoly<My::NumExpr::Node> >* args;
}

%token <text> NAME 258
%token <text> NUMBER 259
%token OR 260
%token AND 261
%token MOD 262
%token NOT 263
%token FORBIDDEN_CHAR 264

%type <node> expr
%type <args> arg_list

%destructor { delete $$; } <text> <node> <args>

%left '?' ':'
%left OR
%left AND
%left '=' '<' '>'
%left '+' '-'
%left SIGN
%left '*' '/' MOD
%left '^'
%left NOT

%start root_expr

%%

root_expr
    : %empty { context.root = nullptr; }
    | expr { context.root = $1; }
    ;

expr
    : NUMBER {
        std::unique_ptr<std::string> text($1);
        double value = 0;
        if (!My::stringTo<double>(*text, &value)) {
            fail(context, 3, "Invalid number encountered: '" + *text + "'!");
            YYABORT;
        }
        if (!std::isfinite(value)) {
            fail(context, 8, "Number cannot be internally represented: '" + *text + "'!");
            YYABORT;
        }
        $$ = makeNode<My::NumExpr::ValueNode>(value);
    }
    | NAME {
        std::unique_ptr<std::string> name($1);
        My::NumExpr::VarDecl const* decl = context.expression->findVarDecl(*name);
        if (!decl) {
            fail(context, 2, "Undefined var: '" + *name + "'!");
            YYABORT;
        }
        $$ = makeNode<My::NumExpr::VarNode>(decl);
    }
    | NAME '(' arg_list ')' {
        std::unique_ptr<std::string> name($1);
        std::unique_ptr<Args> args($3);
        My::NumExpr::FuncDecl const* decl = context.expression->findFuncDecl(*name);
        if (!decl) {
            fail(context, 2, "Undefined function: '" + *name + "'!");
            YYABORT;
        }
        if (decl->getNbParams() != args->getSize()) {
            fail(context, 6, "Invalid number of function parameters: '" + *name + "'!");
            YYABORT;
        }
        $$ = makeNode<My::NumExpr::FuncNode>(decl, args.release());
    }
    | '+' expr %prec SIGN { $$ = makeNode<My::NumExpr::SignedNode>($2, 1); }
    | '-' expr %prec SIGN { $$ = makeNode<My::NumExpr::SignedNode>($2, -1); }
    | '(' expr ')' { $$ = makeNode<My::NumExpr::GroupNode>($2, '(', ')'); }
    | '[' expr ']' { $$ = makeNode<My::NumExpr::GroupNode>($2, '[', ']'); }
    | expr '+' expr { $$ = makeNode<My::NumExpr::AddOperationNode>($1, $3); }
    | expr '-' expr { $$ = makeNode<My::NumExpr::SubOperationNode>($1, $3); }
    | expr '*' expr { $$ = makeNode<My::NumExpr::MulOperationNode>($1, $3); }
    | expr '/' expr { $$ = makeNode<My::NumExpr::DivOperationNode>($1, $3); }
    | expr '^' expr { $$ = makeNode<My::NumExpr::PowerOperationNode>($1, $3); }
    | expr MOD expr { $$ = makeNode<My::NumExpr::ModuloOperationNode>($1, $3); }
    | expr '=' expr { $$ = makeNode<My::NumExpr::EqualOperationNode>($1, $3); }
    | expr '<' expr { $$ = makeNode<My::NumExpr::LessOperationNode>($1, $3); }
    | expr '>' expr { $$ = makeNode<My::NumExpr::GreaterOperationNode>($1, $3); }
    | expr '<' '=' expr { $$ = makeNode<My::NumExpr::LessOrEqualOperationNode>($1, $4); }
    | expr '>' '=' expr { $$ = makeNode<My::NumExpr::GreaterOrEqualOperationNode>($1, $4); }
    | expr '<' '>' expr { $$ = makeNode<My::NumExpr::NotEqualOperationNode>($1, $4); }
    | expr AND expr { $$ = makeNode<My::NumExpr::AndOperationNode>($1, $3); }
    | expr OR expr { $$ = makeNode<My::NumExpr::OrOperationNode>($1, $3); }
    | NOT expr { $$ = makeNode<My::NumExpr::NotNode>($2); }
    | expr '?' expr ':' expr { $$ = makeNode<My::NumExpr::ConditionalNode>($1, $3, $5); }
    ;

/* Built from the right: each earlier argument goes to the front. */
arg_list
    : %empty { $$ = new Args; }
    | expr {
        $$ = new Args;
        $$->addOwn($1);
    }
    | expr ',' arg_list {
        $$ = $3;
        $$->insertOwn(0, $1);
    }
    ;

%%

int NumExpr_lex(NUMEXPR_STYPE* value, My::NumExpr::parsing_context_t& context)
{
    context.lexer->setValueSlot(&value->text);
    return context.lexer->yylex();
}

void NumExpr_error(My::NumExpr::parsing_context_t& context, char const* message)
{
    // The generator calls a full stack "memory exhausted".
    if (std::strcmp(message, "memory exhausted") == 0)
        message = "parser stack overflow";
    fail(context, 0, message);
}

namespace {

std::string tokenName(yysymbol_kind_t kind)
{
    if (kind == YYSYMBOL_YYEOF)
        return "$end";
    if (kind == YYSYMBOL_YYUNDEF)
        return "$undefined";
    return yysymbol_name(kind);
}

} // namespace

/* "syntax error, unexpected T", followed by the expected tokens when there
   are at most four of them. */
static int yyreport_syntax_error(yypcontext_t const* parser, My::NumExpr::parsing_context_t& context)
{
    enum { maxExpected = 4 };
    std::string message = "syntax error, unexpected " + tokenName(yypcontext_token(parser));
    yysymbol_kind_t expected[maxExpected];
    int const count = yypcontext_expected_tokens(parser, expected, maxExpected);
    for (int i = 0; i < count; ++i)
        message += (i == 0 ? ", expecting " : " or ") + tokenName(expected[i]);
    NumExpr_error(context, message.c_str());
    return 0;
}
