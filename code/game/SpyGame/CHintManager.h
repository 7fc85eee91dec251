#pragma once
#include "umbr/kernel/aSerializeEntity.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class aOptionsFile;
class CHintInventory;
class CHintPersonages;
class CRoomsManagerInterface;

namespace aSerialize {
class aSerializeUnit;
}

// The hints of the investigation whose conditions hold, handed out in
// rotation, and the condition language they share with the conversations:
// "&" and "|" of equal precedence grouping from the right, parentheses, a
// '!' prefix on an operand and the constants "@1" and "@0".
class CHintManager : public aSerialize::aSerializeEntity {
public:
    using Postfix = std::vector<std::string>;
    using OperandRule = std::function<bool(const std::string&)>;

    CHintManager();
    virtual ~CHintManager();
    CHintManager(const CHintManager&) = delete;
    CHintManager& operator=(const CHintManager&) = delete;

    virtual void Init(CHintPersonages* personages, CRoomsManagerInterface* rooms);
    // The [HINTS] keys: hint name = condition. Evaluates nothing.
    virtual void Load(aOptionsFile& options);
    virtual void SetRoom(const std::string& room);
    virtual void SetInventory(CHintInventory* inventory);
    virtual void Update();
    // "" when no hint is active.
    virtual std::string GetNextHint();
    virtual bool HasHints() const;

    // False when the parentheses do not balance; the list is then not used.
    static bool ConvertToPostfix(const std::string& text, Postfix& postfix);
    // A condition without a defined value (no tokens, an operator short of
    // an operand) is false.
    static bool EvaluatePostfix(const Postfix& postfix, const OperandRule& operand);
    bool EvaluatePostfix(const Postfix& postfix);
    bool EvaluateOperand(const std::string& operand);

    // The active hints, then the name at the cursor.
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    const std::map<std::string, Postfix>& GetHints() const { return m_hints; }
    const std::list<std::string>& GetActiveHints() const { return m_active; }
    std::string GetRoom() const { return m_room; }

private:
    CHintPersonages* m_personages = nullptr;
    CRoomsManagerInterface* m_rooms = nullptr;
    CHintInventory* m_inventory = nullptr;
    std::string m_room;
    std::map<std::string, Postfix> m_hints;
    std::list<std::string> m_active;
    std::list<std::string>::iterator m_cursor = m_active.end();
};
