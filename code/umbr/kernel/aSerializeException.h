#pragma once
#include <exception>
#include <string>

namespace aSerialize {

enum EXCEPTIONS {
    EXC_OPERATION_NOT_FINISHED = 0,
    EXC_NO_OPERATION = 1,
    EXC_OPEN_FILE = 2,
    EXC_CRC_FAILED = 3,
    EXC_SIZE_TYPE = 4,
    EXC_NO_MORE_DATA = 5,
    EXC_DATA_NOT_CLAIMED = 6,
    EXC_NO_MORE_CHILDREN = 7,
    EXC_CHILDREN_NOT_CLAIMED = 8,
    EXC_ENTITY_NOT_FOUND = 9,
    EXC_LOAD_OBJECT_NOT_EXIST = 10,
    EXC_CREATE_FILE = 11,
};

// The only exception of the archive: a code and, for some codes, a file path
// or an entity name.
class aSerializeException : public std::exception {
public:
    explicit aSerializeException(int code, std::string name = {});

    int GetCode() const { return m_code; }
    const std::string& GetName() const { return m_name; }
    std::string GetDescription() const;
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    int m_code;
    std::string m_name;
    std::string m_description;
};

} // namespace aSerialize
