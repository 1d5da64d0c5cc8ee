// A small recursive-descent evaluator for template expressions.
#include "tools/stagebuild/Expression.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/stagebuild/StageError.h"

namespace stagebuild {

namespace {

// Evaluates an expression while reading it, without building a tree. There is one method per
// precedence level, from Ternary, which binds loosest, down to Primary, and each calls the next
// tighter one for its operands. All of them share the cursor pos, which moves forward only, so an
// operand has to be read even when its value is not needed. Values are doubles throughout, with 1
// and 0 for true and false. Evaluate sits in front and hands back a lone parameter name's value
// without any parsing.
class Parser {
public:
    Parser(std::string_view text, const Json& params) : text(text), params(params) {}

    double Parse() {
        double value = Ternary();
        Skip();
        // Whatever no level could use is an error: "2 3" evaluates 2 and then fails on "3".
        if (pos != text.size()) Fail("unexpected '" + std::string(text.substr(pos)) + "'");
        return value;
    }

private:
    // Marked noreturn so that value-returning methods can end in a call to it.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw StageError("expression \"" + std::string(text) + "\": " + problem);
    }
    void Skip() {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    }
    // Matches a bare prefix, so where one token begins another the caller must try the longer one
    // first. Leading whitespace stays consumed even when the token does not match.
    bool Eat(std::string_view token) {
        Skip();
        if (text.substr(pos, token.size()) != token) return false;
        pos += token.size();
        return true;
    }

    // Both branches are evaluated, because reading and computing are one step, and the condition
    // then picks a value. An error in the branch not picked still ends the evaluation. Recursing
    // for the last operand makes a ? b : c ? d : e group to the right.
    double Ternary() {
        double condition = Or();
        if (!Eat("?")) return condition;
        double yes = Ternary();
        if (!Eat(":")) Fail("'?' without ':'");
        double no = Ternary();
        return condition != 0.0 ? yes : no;
    }
    // The call to And stands left of the C++ || on purpose. With the operands swapped, a true
    // value would short-circuit past the call, and the right-hand text would stay unread. And does
    // the same with Compare.
    double Or() {
        double value = And();
        while (Eat("||")) value = (And() != 0.0 || value != 0.0) ? 1.0 : 0.0;
        return value;
    }
    double And() {
        double value = Compare();
        while (Eat("&&")) value = (Compare() != 0.0 && value != 0.0) ? 1.0 : 0.0;
        return value;
    }
    // Takes at most one comparison, so chains are refused: in "1 < 2 < 3" the first part gives 1
    // and Parse then fails on "< 3".
    double Compare() {
        double left = Sum();
        // The two-character operators come first; otherwise "<" would match the start of "<=" and
        // leave "=" behind.
        static const char* const OPS[] = {"<=", ">=", "==", "!=", "<", ">"};
        for (const char* op : OPS) {
            if (!Eat(op)) continue;
            double right = Sum();
            std::string_view o = op;
            bool result = o == "<=" ? left <= right : o == ">=" ? left >= right : o == "==" ? left == right
                        : o == "!=" ? left != right : o == "<" ? left < right : left > right;
            return result ? 1.0 : 0.0;
        }
        return left;
    }
    // Looping instead of recursing groups to the left: 7 - 2 - 1 is 4, not 6.
    double Sum() {
        double value = Product();
        for (;;) {
            if (Eat("+")) value += Product();
            else if (Eat("-")) value -= Product();
            else return value;
        }
    }
    double Product() {
        double value = Unary();
        for (;;) {
            if (Eat("*")) {
                value *= Unary();
            } else if (Eat("/")) {
                double d = Unary();
                if (d == 0.0) Fail("division by zero");
                value /= d;
            } else if (Eat("%")) {
                double d = Unary();
                if (d == 0.0) Fail("division by zero");
                // fmod keeps the sign of the left operand: -7 % 3 is -1.
                value = std::fmod(value, d);
            } else {
                return value;
            }
        }
    }
    // Recurses into itself so that signs can stack: 3 - -2 is 5 and !!x turns any nonzero x into
    // 1.
    double Unary() {
        if (Eat("-")) return -Unary();
        if (Eat("!")) return Unary() == 0.0 ? 1.0 : 0.0;
        return Primary();
    }
    double Primary() {
        Skip();
        if (Eat("(")) {
            double value = Ternary();
            if (!Eat(")")) Fail("missing ')'");
            return value;
        }
        if (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '.')) {
            // strtod needs a terminated string, which a string_view does not promise, hence the
            // copy. It reads exponents too, so 1e3 is 1000.
            std::string rest(text.substr(pos));
            char* end = nullptr;
            double value = std::strtod(rest.c_str(), &end);
            pos += static_cast<size_t>(end - rest.c_str());
            return value;
        }
        std::string name = Identifier();
        if (name.empty()) Fail(pos < text.size() ? "unexpected '" + std::string(1, text[pos]) + "'" : "value missing at the end");
        // Only a following "(" makes a name a function, so a parameter may be called min and still
        // be read.
        if (Eat("(")) return Call(name);
        return Variable(name);
    }
    std::string Identifier() {
        Skip();
        size_t start = pos;
        while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_')) ++pos;
        return std::string(text.substr(start, pos - start));
    }
    double Call(const std::string& name) {
        std::vector<double> args;
        if (!Eat(")")) {
            // Each argument is a full expression. It stops at a comma because no level treats one
            // as an operator.
            do args.push_back(Ternary());
            while (Eat(","));
            if (!Eat(")")) Fail("missing ')' after the arguments of " + name);
        }
        // Runs before the comma operator's right side, so args is not indexed until its size has
        // been checked.
        auto need = [&](size_t n) {
            if (args.size() != n) Fail(name + " takes " + std::to_string(n) + " argument(s)");
        };
        if (name == "min") return need(2), std::min(args[0], args[1]);
        if (name == "max") return need(2), std::max(args[0], args[1]);
        if (name == "abs") return need(1), std::fabs(args[0]);
        if (name == "floor") return need(1), std::floor(args[0]);
        Fail("unknown function " + name + " (min, max, abs, floor)");
    }
    double Variable(const std::string& name) {
        auto it = params.find(name);
        if (it == params.end()) Fail("unknown parameter " + name);
        const Json* value = &*it;
        std::string shown = name;
        if (Eat(".")) {
            std::string part = Identifier();
            if (value->is_object()) {  // a set of named values: TrainType.StepOff
                auto member = value->find(part);
                if (member == value->end()) Fail(name + " has no ." + part + " (" + Members(*value) + ")");
                value = &*member;
            } else {
                static const std::string AXES = "xyzw";
                // The letter's place in "xyzw" is the array index: .z reads element 2, and fails
                // on a vector of two elements.
                size_t index = part.size() == 1 ? AXES.find(part[0]) : std::string::npos;
                if (index == std::string::npos) Fail("." + part + ": use .x, .y, .z or .w");
                if (!value->is_array() || index >= value->size()) Fail(name + " has no ." + part);
                value = &(*value)[index];
            }
            shown += "." + part;
        }
        // Booleans are handled first because is_number is false for them.
        if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
        if (!value->is_number()) Fail(shown + " is not a number");
        return value->get<double>();
    }

    static std::string Members(const Json& names) {
        std::string list;
        for (auto it = names.begin(); it != names.end(); ++it) list += (list.empty() ? "" : ", ") + it.key();
        return list;
    }

    // A view and a reference: the caller's text and params must outlive the parser, which
    // EvaluateNumber keeps only for one call.
    std::string_view text;
    const Json& params;
    size_t pos = 0;
};

// Surrounding whitespace is allowed and trimmed from name. A dot disqualifies the text, so
// TrainType.StepOff goes through the parser and has to be a number. name is set only when the
// result is true.
bool IsLoneName(std::string_view expr, std::string& name) {
    size_t a = 0;
    size_t b = expr.size();
    while (a < b && std::isspace(static_cast<unsigned char>(expr[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(expr[b - 1]))) --b;
    if (a == b || std::isdigit(static_cast<unsigned char>(expr[a]))) return false;
    for (size_t i = a; i < b; ++i)
        if (!std::isalnum(static_cast<unsigned char>(expr[i])) && expr[i] != '_') return false;
    name = std::string(expr.substr(a, b - a));
    return true;
}

}  // namespace

Json NumberJson(double value) {
    // The bound lies just under 2^53, up to which a double holds every whole number exactly, and
    // it keeps the cast in range. 3.0 becomes 3; 2.5 and infinity stay doubles.
    if (value == std::floor(value) && std::fabs(value) < 9.0e15) return static_cast<int64_t>(value);
    return value;
}

Json Evaluate(std::string_view expr, const Json& params) {
    std::string name;
    // This path lets vectors and strings through, which Variable would refuse as not being
    // numbers.
    if (IsLoneName(expr, name)) {
        auto it = params.find(name);
        if (it == params.end()) throw StageError("expression \"" + std::string(expr) + "\": unknown parameter " + name);
        return *it;
    }
    return NumberJson(EvaluateNumber(expr, params));
}

double EvaluateNumber(std::string_view expr, const Json& params) { return Parser(expr, params).Parse(); }

}  // namespace stagebuild
