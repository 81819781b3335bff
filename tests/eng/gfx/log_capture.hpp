/*
 * While it lives, each log line goes into its own list; the destructor sets the sink to null, and
 * copying is barred because the sink holds this object's address.
 */
#pragma once
#include <string>
#include <vector>

#include "base/log.hpp"

// Collects log lines for the life of a test.
class LogCapture {
public:
    LogCapture() {
        base::set_log_sink([this](base::Nivel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { base::set_log_sink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(const std::string& part) const {
        int n = 0;
        // Counts lines, not occurrences.
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};
