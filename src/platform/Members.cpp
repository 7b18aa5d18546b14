/*
 * Builds the by-name tables and resolves each access of a MemberObject through them. memberTable()
 * is virtual, so a call through a base reference still finds the subclass's lines. A missing
 * member or accessor is no error: reads and calls give a null Value, writes give false.
 */
#include "platform/Members.h"

namespace platform {

MemberTable::MemberTable(std::initializer_list<Member> own) {
    for (const Member& m : own) add(m);
}

MemberTable::MemberTable(const MemberTable& base, std::initializer_list<Member> own) {
    for (const Member& m : base.entries) add(m);
    for (const Member& m : own) add(m);
}

void MemberTable::add(const Member& m) {
    auto it = index.find(m.name);
    // Replacing in place keeps the base line's position, so the index stays valid.
    if (it != index.end()) {
        entries[it->second] = m;
        return;
    }
    // The size before the push is the new line's position.
    index.emplace(m.name, entries.size());
    entries.push_back(m);
}

// The pointer stays good for the table's life, as lines are added only during construction.
const Member* MemberTable::find(std::string_view name) const {
    auto it = index.find(name);
    return it == index.end() ? nullptr : &entries[it->second];
}

const MemberTable& MemberObject::members() {
    static const MemberTable table;
    return table;
}

bool MemberObject::hasProperty(std::string_view name) const {
    const Member* m = memberTable().find(name);
    return m && (m->get || m->set);
}

bool MemberObject::hasMethod(std::string_view name) const {
    const Member* m = memberTable().find(name);
    return m && m->call;
}

Value MemberObject::getProperty(std::string_view name) const {
    const Member* m = memberTable().find(name);
    return m && m->get ? m->get(*this) : Value();
}

bool MemberObject::setProperty(std::string_view name, const Value& value) {
    const Member* m = memberTable().find(name);
    if (!m || !m->set) return false;
    m->set(*this, value);
    return true;
}

Value MemberObject::callMethod(std::string_view name, const ValueList& args) {
    const Member* m = memberTable().find(name);
    return m && m->call ? m->call(*this, args) : Value();
}

}  // namespace platform
