#pragma once

// The user's contacts folder, the address book the phonebooks exchange
// contacts with: vCard 3.0 files, one contact each (the vdir layout that
// Linux address books and CardDAV sync programs share), in
// $XDG_DATA_HOME/contacts/, made on first use.
//
// ContactsFolder is what the exchange engine calls; VdirContactsFolder is
// the folder of files, and tests drive the engine with a fake.

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace vandrel::desktop::exchange {

class ContactItem {
public:
    virtual ~ContactItem() = default;
    // The exchanged properties by name, case not mattering; empty when the
    // item has none.
    virtual QString property(const QString& name) const = 0;
    virtual void setProperty(const QString& name, const QString& value) = 0;
    virtual bool save(QString* error) = 0;
    // The properties whose value could not be read (a broken BASE64 value,
    // bytes that are no text in their character set), lower case; they
    // read as empty.
    virtual QStringList refused() const { return {}; }
};

class ContactsFolder {
public:
    virtual ~ContactsFolder() = default;
    virtual bool open(QString* error) = 0;
    virtual int count() const = 0;
    // From 1; the folder owns the item. Null past the end.
    virtual ContactItem* Item(int i) = 0;
    // A new item, appended after the others; it exists once saved.
    virtual ContactItem* Add() = 0;
    // The files open passed over: no contact card in them, or unreadable.
    virtual QStringList passedOver() const { return {}; }
};

// The fifteen exchanged properties in their order, with their columns.
struct FolderProperty {
    const char* name;
    int column;
};
extern const std::array<FolderProperty, 15> kFolderProperties;
inline constexpr const char* kKeyProperty = "OrganizationalIDNumber";

class VdirItem;

class VdirContactsFolder : public ContactsFolder {
public:
    // The folder of the running user.
    static QString defaultPath();

    explicit VdirContactsFolder(QString path);
    ~VdirContactsFolder() override;

    // Makes the folder when missing and takes the snapshot of its cards,
    // in file-name order; a file without a contact card is passed over.
    bool open(QString* error) override;
    int count() const override { return int(items_.size()); }
    ContactItem* Item(int i) override;
    ContactItem* Add() override;
    QStringList passedOver() const override { return passedOver_; }

    QString path() const { return path_; }

private:
    QString path_;
    std::vector<std::unique_ptr<VdirItem>> items_;
    QStringList passedOver_;
};

}  // namespace vandrel::desktop::exchange
