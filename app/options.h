#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A subcommand's words: "--name value" options, "--flag" flags and plain words, in order.
class Options {
public:
    // `flags` are the options that take no value, `valued` those that take one. Any other
    // "--word" is an error naming it, so that a mistyped option never runs with its default.
    Options(int argc, char** argv, int first, const std::vector<std::string>& flags,
            const std::vector<std::string>& valued);

    bool has(const std::string& name) const { return values_.count(name) > 0; }
    std::optional<std::string> get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback) const;
    // nullopt and `error` set when the value is not a number.
    std::optional<double> number(const std::string& name, double fallback,
                                 std::string& error) const;
    // --seed as a whole number (1 when absent); nullopt and `error` set otherwise.
    std::optional<uint64_t> seed(std::string& error) const;
    // A folder option; `error` set when it is given empty.
    std::optional<std::string> folder(const std::string& name, std::string& error) const;
    const std::vector<std::string>& words() const { return words_; }
    const std::string& error() const { return error_; }

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> words_;
    std::string error_;
};
