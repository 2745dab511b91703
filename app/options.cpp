/*
 * Sorts the command line into named values and plain words in a single pass, and converts a value
 * only when a command asks for it. Conversion problems go into a string owned by the caller,
 * usually started from error(), so a command can read several options and check once at the end.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

Options::Options(int argc, char** argv, int first, std::vector<std::string> flags) {
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (!word.starts_with("--")) {
            words_.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            values_[name] = "true";
        } else if (i + 1 < argc) {
            // Advancing i here keeps the value from being read again as a word of its own. When an
            // option is repeated, the last value wins.
            values_[name] = argv[++i];
        } else if (error_.empty()) {
            error_ = "the option " + word + " needs a value";
        }
    }
}

std::optional<std::string> Options::get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::string Options::get(const std::string& name, const std::string& fallback) const {
    // The fallback stands in only for an absent option; one given as an empty string is returned
    // empty.
    return get(name).value_or(fallback);
}

std::optional<double> Options::number(const std::string& name, double fallback,
                                      std::string& error) const {
    auto v = get(name);
    if (!v)
        return fallback;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    // strtod stops at the first character it cannot use, so "10s" leaves end on the 's'. The empty
    // test is needed because "" leaves end on the terminator too, and isfinite turns away "inf"
    // and "nan", which strtod accepts.
    if (v->empty() || *end != '\0' || !std::isfinite(d)) {
        error = "--" + name + " takes a finite number, not '" + *v + "'";
        return std::nullopt;
    }
    return d;
}

std::optional<uint64_t> Options::seed(std::string& error) const {
    auto v = get("seed");
    if (!v)
        return 1;
    uint64_t seed = 0;
    auto [end, problem] = std::from_chars(v->data(), v->data() + v->size(), seed);
    // from_chars takes no sign or leading space for an unsigned number, so "-1" is refused. "12a"
    // stops short of the end, and a number above the 64-bit range reports a problem.
    if (v->empty() || problem != std::errc() || end != v->data() + v->size()) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + *v + "'";
        return std::nullopt;
    }
    return seed;
}

std::optional<std::string> Options::folder(const std::string& name, std::string& error) const {
    auto v = get(name);
    // The value is returned even when it is empty, so the caller has to check the error before
    // using it. An error set earlier is kept.
    if (v && v->empty() && error.empty())
        error = "--" + name + " needs a folder; an empty name would mean the working folder";
    return v;
}
