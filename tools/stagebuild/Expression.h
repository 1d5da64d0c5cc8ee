// Expression: the arithmetic inside "${...}" in stage templates. Numbers, parameters (with
// .x .y .z .w for vector parameters, and .Name for a set of named values such as
// TrainType.StepOff), + - * / %, comparisons, && || !, ?:, and the functions min, max, abs,
// floor. Booleans count as 1 and 0.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace stagebuild {

using Json = nlohmann::ordered_json;

// The value of expr with params (a JSON object of parameter values). A lone parameter name
// gives that parameter's value unchanged (a vector, a string, a reference); anything else is a
// number, written as a whole number when it is one. Throws StageError naming the expression.
Json Evaluate(std::string_view expr, const Json& params);
double EvaluateNumber(std::string_view expr, const Json& params);

// Whole numbers as JSON integers, so that fields reading whole numbers accept them.
Json NumberJson(double value);

}  // namespace stagebuild
