#pragma once
#include <string>
#include <utility>
#include <vector>

namespace GUI {

// A named list of property lines that widget headers apply in order.
class Template {
public:
    void Add(std::string name, std::string value) { m_lines.emplace_back(std::move(name), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& GetLines() const { return m_lines; }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

} // namespace GUI
