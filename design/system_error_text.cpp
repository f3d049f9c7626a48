/*
 * Turns an errno value into a short Russian phrase that the file messages can end with. Codes that
 * come to the same thing for the user share one phrase.
 */
#include "system_error_text.h"

#include <cerrno>

QString SystemErrorText(int errnoValue)
{
    switch (errnoValue) {
    case EACCES:
    case EPERM: return QStringLiteral("доступ запрещен");
    case ENOENT: return QStringLiteral("нет такого файла или папки");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case EISDIR: return QStringLiteral("это папка");
    case EROFS: return QStringLiteral("файловая система только для чтения");
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EFBIG: return QStringLiteral("превышен допустимый размер файла");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case ELOOP: return QStringLiteral("слишком много символических ссылок");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят");
    // A code without a phrase of its own still shows its number, so the user has something to
    // report: EINVAL, 22 on Linux, gives "системная ошибка 22".
    default: return QStringLiteral("системная ошибка %1").arg(errnoValue);
    }
}
