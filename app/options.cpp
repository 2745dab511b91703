#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Letters to change, add or drop to turn one word into the other.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string unknownOption(const std::string& name, const std::vector<std::string>& flags,
                          const std::vector<std::string>& valued) {
    std::string error = "unknown option --" + name;
    std::string nearest;
    size_t best = 3;  // further than this is no typo
    for (const auto* names : {&flags, &valued})
        for (const std::string& known : *names)
            if (size_t d = editDistance(name, known); d < best)
                best = d, nearest = known;
    if (!nearest.empty())
        error += " (did you mean --" + nearest + "?)";
    std::string all;
    for (const auto* names : {&valued, &flags})
        for (const std::string& known : *names)
            all += (all.empty() ? "" : ", ") + ("--" + known);
    return error + "; " + (all.empty() ? "this command takes no options" : "it takes " + all);
}

}  // namespace

Options::Options(int argc, char** argv, int first, const std::vector<std::string>& flags,
                 const std::vector<std::string>& valued) {
    auto fail = [this](std::string message) {
        if (error_.empty())
            error_ = std::move(message);
    };
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (!word.starts_with("--")) {
            words_.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        if (listed(flags, name)) {
            values_[name] = "true";
        } else if (!listed(valued, name)) {
            fail(unknownOption(name, flags, valued));
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            values_[name] = argv[++i];
        } else {
            // The next word is another option: taking it as this one's value would lose both.
            fail("the option " + word + " needs a value");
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
