#!/usr/bin/env python3
"""Writes COUNT realistic result reports into FOLDER, as the trainer writes
them: Windows-1251 text, CR LF after every line, the file name of the
trainer's rule. Half carry the local-copy line of the Windows trainer
("c:\\velmaro\\..."), half that of the Linux trainer ("/home/.../velmaro/...").
The same seed gives the same folder.

    make-reports.py COUNT FOLDER [SEED]
"""
import os
import random
import sys

SURNAMES = ['Иванов', 'Петров', 'Сидоров', 'Козлов', 'Смирнов', 'Попов', 'Лебедев', 'Новиков', 'Морозов',
            'Волков', 'Соловьёв', 'Васильев', 'Зайцев', 'Павлов', 'Семёнов', 'Голубев', 'Виноградов', 'Богданов']
FIRST = ['Иван', 'Петр', 'Анна', 'Мария', 'Олег', 'Ольга', 'Сергей', 'Елена', 'Дмитрий', 'Наталья', 'Юрий',
         'Татьяна', 'Алексей', 'Ирина', 'Николай', 'Светлана']
GROUPS = [f'{n}{l}' for n in range(5, 12) for l in 'абв']
TOPICS = ['Интернет', 'Сети', 'Алгоритмы', 'Системы счисления', 'Текстовый редактор', 'Электронные таблицы',
          'Базы данных', 'Графика', 'Устройство компьютера', 'Логика']
WORDS = ['что', 'такое', 'сколько', 'какой', 'протокол', 'адрес', 'байт', 'бит', 'файл', 'папка', 'сервер',
         'браузер', 'ячейка', 'формула', 'таблица', 'запись', 'поле', 'цикл', 'условие', 'переменная',
         'процессор', 'память', 'диск', 'пиксель', 'число', 'основание', 'истина', 'ложь']


def questions(rng, topic):
    # 20 questions a test; texts of 6 to 16 words, a question mark at the end.
    out = []
    for k in range(20):
        words = [rng.choice(WORDS) for _ in range(rng.randint(6, 16))]
        out.append(f'{k + 1}. {topic}: ' + ' '.join(words).capitalize() + '?')
    return out


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    tests = {t: questions(rng, t) for t in TOPICS}
    os.makedirs(folder, exist_ok=True)
    second = 8 * 3600
    day = 1
    for i in range(count):
        name = f'{rng.choice(SURNAMES)} {rng.choice(FIRST)}'
        group = rng.choice(GROUPS)
        topic = rng.choice(TOPICS)
        second += rng.randint(1, 40)
        if second >= 17 * 3600:
            second, day = 8 * 3600, day + 1
        date = f'{(day - 1) % 28 + 1:02d}.{(day - 1) // 28 % 12 + 1:02d}.2024'
        time = f'{second // 3600}:{second // 60 % 60:02d}:{second % 60:02d}'
        lines = [f'Тестируется ученик: {name}, {group}, {date} ,{time}']
        chosen = rng.random() < 0.6
        order = list(range(1, 21))
        rng.shuffle(order)
        if chosen:
            lines += ['Выбран самостоятельно тест:' + topic, '', topic, '', ''.join(f' {q}' for q in order)]
        skill = rng.random()
        right = 0
        for q in order:
            if rng.random() < 0.45 + 0.5 * skill:
                lines.append(f'Вопрос: {q}   Правильно')
                right += 1
            else:
                lines += [f'Вопрос: {q}   Не правильно', tests[topic][q - 1]]
        grade = 5 if right >= 18 else 4 if right >= 15 else 3 if right >= 11 else 2
        caption = 'Тест не  пройден, Ваша оценка 2' if grade == 2 else f'Тест пройден Ваша оценка {grade}'
        lines += ['', f'Тест завершен Количество правильных ответов {right}', caption,
                  f'Время прохождения теста {rng.randint(120, 1200)} сек.']
        fname = f'{grade} Оценка {name} {group}Дата {date.replace(".", "_")} {time.replace(":", "_")}.txt'
        if i % 2:
            lines.append('c:\\velmaro\\' + fname)
        else:
            lines.append(f'/home/ученик{i % 30}/velmaro/' + fname)
        with open(os.path.join(folder, fname), 'wb') as f:
            f.write(('\r\n'.join(lines) + '\r\n').encode('cp1251'))


if __name__ == '__main__':
    main()
