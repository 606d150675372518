<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutBrevano</name>
    <message>
        <source>Apps added in the Last Month</source>
        <translation>Приложений добавлено за месяц</translation>
    </message>
    <message>
        <source>Total apps Supported</source>
        <translation>Всего поддерживаемых приложений</translation>
    </message>
    <message>
        <source>Total Connections This Week</source>
        <translation>Всего подключений за неделю</translation>
    </message>
    <message>
        <source>Number of Servers</source>
        <translation>Количество серверов</translation>
    </message>
    <message>
        <source>About Brevano</source>
        <translation>О Brevano</translation>
    </message>
</context>
<context>
    <name>ActivityPerformanceContent</name>
    <message>
        <source>Web browsing</source>
        <translation>Веб-сёрфинг</translation>
    </message>
    <message>
        <source>Audio calls</source>
        <translation>Аудиозвонки</translation>
    </message>
    <message>
        <source>4k video streaming</source>
        <translation>Стриминг видео 4K</translation>
    </message>
    <message>
        <source>Video conferencing</source>
        <translation>Видеоконференции</translation>
    </message>
    <message>
        <source>Low latency gaming</source>
        <translation>Игры с низкой задержкой</translation>
    </message>
    <message>
        <source>Download: &gt; 2 Mb/s | Upload: &gt; 100 Kb/s | Latency: &amp;lt; 500 ms</source>
        <translation>Загрузка: &gt; 2 Мбит/с | Отдача: &gt; 100 кбит/с | Задержка: &amp;lt; 500 мс</translation>
    </message>
    <message>
        <source>Download: &gt; 100 Kb/s | Upload: &gt; 100 Kb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>Загрузка: &gt; 100 кбит/с | Отдача: &gt; 100 кбит/с | Задержка (95-й перцентиль): &amp;lt; 400 мс</translation>
    </message>
    <message>
        <source>4K video streaming</source>
        <translation>Стриминг видео 4K</translation>
    </message>
    <message>
        <source>Download: &gt; 25 Mb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>Загрузка: &gt; 25 Мбит/с | Задержка (95-й перцентиль): &amp;lt; 400 мс</translation>
    </message>
    <message>
        <source>Download: &gt; 10 Mb/s | Upload: &gt; 5 Mb/s | Latency (95th percentile): &amp;lt; 400 ms</source>
        <translation>Загрузка: &gt; 10 Мбит/с | Отдача: &gt; 5 Мбит/с | Задержка (95-й перцентиль): &amp;lt; 400 мс</translation>
    </message>
    <message>
        <source>Download: &gt; 10 Mb/s | Upload: &gt; 3 Mb/s | Latency (95th percentile): &amp;lt; 40 ms</source>
        <translation>Загрузка: &gt; 10 Мбит/с | Отдача: &gt; 3 Мбит/с | Задержка (95-й перцентиль): &amp;lt; 40 мс</translation>
    </message>
    <message>
        <source>Metrics:</source>
        <translation>Показатели:</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Производительность</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Shows how your connection performs across various activities even during heavy network usage.</source>
        <translation>Показывает, как подключение справляется с разными задачами даже при высокой нагрузке на сеть.</translation>
    </message>
    <message>
        <source>Under ideal conditions</source>
        <translation>В идеальных условиях</translation>
    </message>
    <message>
        <source>Under load conditions</source>
        <translation>Под нагрузкой</translation>
    </message>
</context>
<context>
    <name>AddAppDrawer</name>
    <message>
        <source>Allow list updated!</source>
        <translation>Список исключений обновлён!</translation>
    </message>
    <message>
        <source>%1 %2 added in allow list.</source>
        <translation>В список исключений добавлено: %1 %2.</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Приложения</translation>
    </message>
    <message>
        <source>Add app</source>
        <translation>Добавить приложение</translation>
    </message>
    <message>
        <source>Keep your essential apps untouched</source>
        <translation>Важные приложения останутся нетронутыми</translation>
    </message>
    <message>
        <source>Running process</source>
        <translation>Запущенный процесс</translation>
    </message>
    <message>
        <source>Browse file</source>
        <translation>Выбрать файл</translation>
    </message>
    <message>
        <source>Choose from active processes</source>
        <translation>Выбрать из активных процессов</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Select an .exe file or drag &amp; drop it here</source>
        <translation>Выберите файл .exe или перетащите его сюда</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Add to allow list</source>
        <translation>Добавить в список исключений</translation>
    </message>
    <message>
        <source>Allow list not updated</source>
        <translation>Список исключений не обновлён</translation>
    </message>
    <message>
        <source>No app could be added to the allow list.</source>
        <translation>Не удалось добавить ни одного приложения в список исключений.</translation>
    </message>
    <message>
        <source>Allow list unchanged</source>
        <translation>Список исключений не изменён</translation>
    </message>
    <message>
        <source>The allow list already holds every app you picked.</source>
        <translation>В списке исключений уже есть все выбранные приложения.</translation>
    </message>
</context>
<context>
    <name>AdvancedConfigurationPopUp</name>
    <message>
        <source>Use local routes first</source>
        <translation>Сначала локальные маршруты</translation>
    </message>
    <message>
        <source>Brevano will give preference to routes from your location</source>
        <translation>Brevano будет отдавать предпочтение маршрутам из вашего местоположения</translation>
    </message>
    <message>
        <source>Prefer IPv6 routes</source>
        <translation>Предпочитать маршруты IPv6</translation>
    </message>
    <message>
        <source>Brevano will give preference to IPv6 routes</source>
        <translation>Brevano будет отдавать предпочтение маршрутам IPv6</translation>
    </message>
    <message>
        <source>Download from Brevano CDN</source>
        <translation>Загружать с CDN Brevano</translation>
    </message>
    <message>
        <source>Use specific game server</source>
        <translation>Использовать конкретный игровой сервер</translation>
    </message>
    <message>
        <source>Trivane® routes for UDP connections</source>
        <translation>Маршруты Trivane® для UDP-подключений</translation>
    </message>
    <message>
        <source>TCP routes</source>
        <translation>Маршруты TCP</translation>
    </message>
    <message>
        <source>UDP routes</source>
        <translation>Маршруты UDP</translation>
    </message>
    <message>
        <source>Trivane® routes for TCP connections</source>
        <translation>Маршруты Trivane® для TCP-подключений</translation>
    </message>
</context>
<context>
    <name>AdvancedOptionsCard</name>
    <message>
        <source>Advanced options</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Hardware data monitoring</source>
        <translation>Мониторинг оборудования</translation>
    </message>
    <message>
        <source>Show the PC performance on the home page
(CPU, GPU, RAM).</source>
        <translation>Показывать производительность ПК на главной
(CPU, GPU, RAM).</translation>
    </message>
    <message>
        <source>Shortcut to restart all connections</source>
        <translation>Сочетание клавиш для перезапуска всех подключений</translation>
    </message>
    <message>
        <source>When you press the shortcut, the connection
will quickly restart.</source>
        <translation>При нажатии сочетания клавиш подключение
быстро перезапустится.</translation>
    </message>
    <message>
        <source>Select a key</source>
        <translation>Выберите клавишу</translation>
    </message>
    <message>
        <source>Redirection method</source>
        <translation>Метод перенаправления</translation>
    </message>
    <message>
        <source>Defines how Brevano redirects and optimizes your
network data.

Automatic: Brevano chooses the most suitable method.

WFP: Current method compatible with all features.

NDIS: Legacy method compatible with systems that do not
support WFP. However, it does not support Multi Internet
and Traffic Priority features.</source>
        <translation>Определяет, как Brevano перенаправляет и оптимизирует
сетевые данные.

Автоматически: Brevano выбирает наиболее подходящий метод.

WFP: текущий метод, совместимый со всеми функциями.

NDIS: устаревший метод для систем, которые не
поддерживают WFP. Не поддерживает функции Multi Internet
и приоритета трафика.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>NDIS (legacy)</source>
        <translation>NDIS (устаревший)</translation>
    </message>
    <message>
        <source>WFP</source>
        <translation>WFP</translation>
    </message>
    <message>
        <source>Windows network settings</source>
        <translation>Сетевые настройки Windows</translation>
    </message>
    <message>
        <source>Resets your system&apos;s network settings
to default.</source>
        <translation>Сбрасывает сетевые настройки системы
по умолчанию.</translation>
    </message>
    <message>
        <source>Reset network settings</source>
        <translation>Сбросить сетевые настройки</translation>
    </message>
    <message>
        <source>Shortcut not accepted</source>
        <translation>Сочетание не принято</translation>
    </message>
    <message>
        <source>Hold Ctrl or Alt with a letter, a digit or a function key.</source>
        <translation>Удерживайте Ctrl или Alt вместе с буквой, цифрой или функциональной клавишей.</translation>
    </message>
    <message>
        <source>Shortcut not changed</source>
        <translation>Сочетание клавиш не изменено</translation>
    </message>
    <message>
        <source>The shortcut could not be saved, so it stays as it was. Please try again.</source>
        <translation>Не удалось сохранить сочетание клавиш, поэтому оно осталось прежним. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Redirection method not changed</source>
        <translation>Метод перенаправления не изменён</translation>
    </message>
    <message>
        <source>The method could not be saved. Please try again.</source>
        <translation>Не удалось сохранить метод. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>AllowListRow</name>
    <message>
        <source>Allow list updated!</source>
        <translation>Список исключений обновлён!</translation>
    </message>
    <message>
        <source>%1 was removed.</source>
        <translation>%1 удалено.</translation>
    </message>
    <message>
        <source>Allow list not updated</source>
        <translation>Список исключений не обновлён</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>Не удалось удалить %1.</translation>
    </message>
</context>
<context>
    <name>AmazonServersListModel</name>
    <message>
        <source>US East 1</source>
        <translation>Восток США 1</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>NA</translation>
    </message>
    <message>
        <source>N. Virginia / us-east-1</source>
        <translation>Сев. Вирджиния / us-east-1</translation>
    </message>
    <message>
        <source>US East 2</source>
        <translation>Восток США 2</translation>
    </message>
    <message>
        <source>Ohio / us-east-2</source>
        <translation>Огайо / us-east-2</translation>
    </message>
    <message>
        <source>US West 1</source>
        <translation>Запад США 1</translation>
    </message>
    <message>
        <source>N. California / us-west-1</source>
        <translation>Сев. Калифорния / us-west-1</translation>
    </message>
    <message>
        <source>US West 2</source>
        <translation>Запад США 2</translation>
    </message>
    <message>
        <source>Oregon / us-west-2</source>
        <translation>Орегон / us-west-2</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Канада</translation>
    </message>
    <message>
        <source>Central / ca-central-1</source>
        <translation>Центр / ca-central-1</translation>
    </message>
    <message>
        <source>Canada West</source>
        <translation>Запад Канады</translation>
    </message>
    <message>
        <source>Calgary / ca-west-1</source>
        <translation>Калгари / ca-west-1</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>Мексика</translation>
    </message>
    <message>
        <source>Central / mx-central-1</source>
        <translation>Центр / mx-central-1</translation>
    </message>
    <message>
        <source>GovCloud East</source>
        <translation>GovCloud Восток</translation>
    </message>
    <message>
        <source>US-East / us-gov-east-1</source>
        <translation>Восток США / us-gov-east-1</translation>
    </message>
    <message>
        <source>GovCloud West</source>
        <translation>GovCloud Запад</translation>
    </message>
    <message>
        <source>US-West / us-gov-west-1</source>
        <translation>Запад США / us-gov-west-1</translation>
    </message>
    <message>
        <source>Europe Central 1</source>
        <translation>Центральная Европа 1</translation>
    </message>
    <message>
        <source>EU</source>
        <translation>EU</translation>
    </message>
    <message>
        <source>Frankfurt / eu-central-1</source>
        <translation>Франкфурт / eu-central-1</translation>
    </message>
    <message>
        <source>Europe Central 2</source>
        <translation>Центральная Европа 2</translation>
    </message>
    <message>
        <source>Zurich / eu-central-2</source>
        <translation>Цюрих / eu-central-2</translation>
    </message>
    <message>
        <source>Europe North</source>
        <translation>Северная Европа</translation>
    </message>
    <message>
        <source>Stockholm / eu-north-1</source>
        <translation>Стокгольм / eu-north-1</translation>
    </message>
    <message>
        <source>Europe South 1</source>
        <translation>Южная Европа 1</translation>
    </message>
    <message>
        <source>Milan / eu-south-1</source>
        <translation>Милан / eu-south-1</translation>
    </message>
    <message>
        <source>Europe South 2</source>
        <translation>Южная Европа 2</translation>
    </message>
    <message>
        <source>Spain / eu-south-2</source>
        <translation>Испания / eu-south-2</translation>
    </message>
    <message>
        <source>Europe West 1</source>
        <translation>Западная Европа 1</translation>
    </message>
    <message>
        <source>Ireland / eu-west-1</source>
        <translation>Ирландия / eu-west-1</translation>
    </message>
    <message>
        <source>Europe West 2</source>
        <translation>Западная Европа 2</translation>
    </message>
    <message>
        <source>London / eu-west-2</source>
        <translation>Лондон / eu-west-2</translation>
    </message>
    <message>
        <source>Europe West 3</source>
        <translation>Западная Европа 3</translation>
    </message>
    <message>
        <source>Paris / eu-west-3</source>
        <translation>Париж / eu-west-3</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Южная Америка</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Африка</translation>
    </message>
    <message>
        <source>AF</source>
        <translation>AF</translation>
    </message>
    <message>
        <source>Cape Town / af-south-1</source>
        <translation>Кейптаун / af-south-1</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>Израиль</translation>
    </message>
    <message>
        <source>AS</source>
        <translation>AS</translation>
    </message>
    <message>
        <source>Tel Aviv / il-central-1</source>
        <translation>Тель-Авив / il-central-1</translation>
    </message>
    <message>
        <source>Middle East Central</source>
        <translation>Центр Ближнего Востока</translation>
    </message>
    <message>
        <source>UAE / me-central-1</source>
        <translation>ОАЭ / me-central-1</translation>
    </message>
    <message>
        <source>Middle East South</source>
        <translation>Юг Ближнего Востока</translation>
    </message>
    <message>
        <source>Bahrain / me-south-1</source>
        <translation>Бахрейн / me-south-1</translation>
    </message>
    <message>
        <source>Asia Pacific E 1</source>
        <translation>Азия и Тихий океан, В 1</translation>
    </message>
    <message>
        <source>Hong Kong / ap-east-1</source>
        <translation>Гонконг / ap-east-1</translation>
    </message>
    <message>
        <source>Asia Pacific E 2</source>
        <translation>Азия и Тихий океан, В 2</translation>
    </message>
    <message>
        <source>Taipei / ap-east-2</source>
        <translation>Тайбэй / ap-east-2</translation>
    </message>
    <message>
        <source>Asia Pacific NE 1</source>
        <translation>Азия и Тихий океан, СВ 1</translation>
    </message>
    <message>
        <source>Tokyo / ap-northeast-1</source>
        <translation>Токио / ap-northeast-1</translation>
    </message>
    <message>
        <source>Asia Pacific NE 2</source>
        <translation>Азия и Тихий океан, СВ 2</translation>
    </message>
    <message>
        <source>Seoul / ap-northeast-2</source>
        <translation>Сеул / ap-northeast-2</translation>
    </message>
    <message>
        <source>Asia Pacific NE 3</source>
        <translation>Азия и Тихий океан, СВ 3</translation>
    </message>
    <message>
        <source>Osaka / ap-northeast-3</source>
        <translation>Осака / ap-northeast-3</translation>
    </message>
    <message>
        <source>Asia Pacific S 1</source>
        <translation>Азия и Тихий океан, Ю 1</translation>
    </message>
    <message>
        <source>Mumbai / ap-south-1</source>
        <translation>Мумбаи / ap-south-1</translation>
    </message>
    <message>
        <source>Asia Pacific S 2</source>
        <translation>Азия и Тихий океан, Ю 2</translation>
    </message>
    <message>
        <source>Hyderabad / ap-south-2</source>
        <translation>Хайдарабад / ap-south-2</translation>
    </message>
    <message>
        <source>Asia Pacific SE 1</source>
        <translation>Азия и Тихий океан, ЮВ 1</translation>
    </message>
    <message>
        <source>Singapore / ap-southeast-1</source>
        <translation>Сингапур / ap-southeast-1</translation>
    </message>
    <message>
        <source>Asia Pacific SE 2</source>
        <translation>Азия и Тихий океан, ЮВ 2</translation>
    </message>
    <message>
        <source>Sydney / ap-southeast-2</source>
        <translation>Сидней / ap-southeast-2</translation>
    </message>
    <message>
        <source>Asia Pacific SE 3</source>
        <translation>Азия и Тихий океан, ЮВ 3</translation>
    </message>
    <message>
        <source>Jakarta / ap-southeast-3</source>
        <translation>Джакарта / ap-southeast-3</translation>
    </message>
    <message>
        <source>Asia Pacific SE 4</source>
        <translation>Азия и Тихий океан, ЮВ 4</translation>
    </message>
    <message>
        <source>Melbourne / ap-southeast-4</source>
        <translation>Мельбурн / ap-southeast-4</translation>
    </message>
    <message>
        <source>Asia Pacific SE 5</source>
        <translation>Азия и Тихий океан, ЮВ 5</translation>
    </message>
    <message>
        <source>Malaysia / ap-southeast-5</source>
        <translation>Малайзия / ap-southeast-5</translation>
    </message>
    <message>
        <source>Asia Pacific SE 6</source>
        <translation>Азия и Тихий океан, ЮВ 6</translation>
    </message>
    <message>
        <source>New Zealand / ap-southeast-6</source>
        <translation>Новая Зеландия / ap-southeast-6</translation>
    </message>
    <message>
        <source>Asia Pacific SE 7</source>
        <translation>Азия и Тихий океан, ЮВ 7</translation>
    </message>
    <message>
        <source>Thailand / ap-southeast-7</source>
        <translation>Таиланд / ap-southeast-7</translation>
    </message>
</context>
<context>
    <name>AnimationFallingIcons</name>
    <message>
        <source>Launch any application and enjoy</source>
        <translation>Запустите любое приложение и наслаждайтесь</translation>
    </message>
    <message>
        <source>When you start any of your optimized apps, you’ll see their data here</source>
        <translation>Когда вы запустите любое из оптимизированных приложений, здесь появятся его данные</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Update failed</source>
        <translation>Не удалось обновить</translation>
    </message>
</context>
<context>
    <name>AppsRegistry</name>
    <message>
        <source>Cannot construct application #%1 (%2)</source>
        <translation>Не удаётся создать приложение №%1 (%2)</translation>
    </message>
    <message>
        <source>Apps registry error</source>
        <translation>Ошибка реестра приложений</translation>
    </message>
</context>
<context>
    <name>BVHealthStatus</name>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>Стабильно</translation>
    </message>
    <message>
        <source>Unstable</source>
        <translation>Нестабильно</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Критично</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Отлично</translation>
    </message>
</context>
<context>
    <name>BVPrimaryButton</name>
    <message>
        <source>Processing</source>
        <translation>Обработка</translation>
    </message>
</context>
<context>
    <name>BVRamCleanerListener</name>
    <message>
        <source>Automatic cleanup just ran!</source>
        <translation>Автоочистка выполнена!</translation>
    </message>
    <message>
        <source>%1 MB of RAM is now free.</source>
        <translation>Освобождено %1 МБ RAM.</translation>
    </message>
    <message>
        <source>Automatic cleanup completed!</source>
        <translation>Автоочистка завершена!</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Automatic cleanup couldn’t be completed.</source>
        <translation>Не удалось завершить автоочистку.</translation>
    </message>
    <message>
        <source>Run now</source>
        <translation>Запустить</translation>
    </message>
</context>
<context>
    <name>BVTextArea</name>
    <message>
        <source>characters</source>
        <translation>символов</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerFailure</name>
    <message>
        <source>Test failed</source>
        <translation>Тест не удался</translation>
    </message>
    <message>
        <source>It could be a network issue or a temporary error.</source>
        <translation>Возможно, это проблема сети или временная ошибка.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerFooter</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ok, start test</source>
        <translation>Ок, начать тест</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Посмотреть результаты</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>These limits could not be applied. Check the figures and try again.</source>
        <translation>Не удалось применить эти ограничения. Проверьте значения и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerInterfaceList</name>
    <message>
        <source>During the test, your internet may experience temporary instability.</source>
        <translation>Во время теста интернет может временно работать нестабильно.</translation>
    </message>
    <message>
        <source>For more accurate results, pause downloads and avoid using other devices on the network.</source>
        <translation>Для более точных результатов приостановите загрузки и не используйте другие устройства в сети.</translation>
    </message>
    <message>
        <source>Choose the connection to test</source>
        <translation>Выберите подключение для теста</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerIntroPage</name>
    <message>
        <source>During the test, your internet may experience temporary instability.</source>
        <translation>Во время теста интернет может временно работать нестабильно.</translation>
    </message>
    <message>
        <source>For more accurate results, pause downloads and avoid using other devices on the network.</source>
        <translation>Для более точных результатов приостановите загрузки и не используйте другие устройства в сети.</translation>
    </message>
    <message>
        <source>This test helps us define the best bandwidth to optimize your connection.</source>
        <translation>Этот тест помогает определить оптимальную пропускную способность для вашего подключения.</translation>
    </message>
    <message>
        <source>Get ready to test your connection</source>
        <translation>Приготовьтесь к проверке подключения</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerManualEntry</name>
    <message>
        <source>Do you want to set it manually?</source>
        <translation>Хотите задать вручную?</translation>
    </message>
    <message>
        <source>Inaccurate data?</source>
        <translation>Неточные данные?</translation>
    </message>
    <message>
        <source>The test failed. You can manually set your download and upload to continue.</source>
        <translation>Тест не удался. Чтобы продолжить, задайте скорость загрузки и отдачи вручную.</translation>
    </message>
    <message>
        <source>You can manually set the download and upload bandwidth for your connection.</source>
        <translation>Вы можете вручную задать пропускную способность загрузки и отдачи для подключения.</translation>
    </message>
    <message>
        <source>Do not enter values higher than your real bandwidth. This may negatively affect prioritization.</source>
        <translation>Не вводите значения выше реальной пропускной способности. Это может ухудшить приоритизацию.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отдача</translation>
    </message>
    <message>
        <source>Apply takes the figures you typed; an empty field keeps the measured one.</source>
        <translation>«Применить» возьмёт введённые значения; пустое поле сохранит измеренное.</translation>
    </message>
    <message>
        <source>Apply takes the measured figures; type a figure to use it instead.</source>
        <translation>«Применить» возьмёт измеренные значения; введите значение, чтобы использовать его вместо них.</translation>
    </message>
</context>
<context>
    <name>BandwidthDrawerResultsPage</name>
    <message>
        <source>Download</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отдача</translation>
    </message>
    <message>
        <source>Test completed</source>
        <translation>Тест завершён</translation>
    </message>
    <message>
        <source>Testing your connection...</source>
        <translation>Проверка подключения...</translation>
    </message>
    <message>
        <source>This is the detected bandwidth for your connection.</source>
        <translation>Это обнаруженная пропускная способность вашего подключения.</translation>
    </message>
    <message>
        <source>Please wait while we measure the maximum bandwidth of your connection.</source>
        <translation>Подождите, мы измеряем максимальную пропускную способность подключения.</translation>
    </message>
    <message>
        <source>Primary network</source>
        <translation>Основная сеть</translation>
    </message>
</context>
<context>
    <name>BannerCarousel</name>
    <message>
        <source>For you</source>
        <translation>Для вас</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Set up your first game</source>
        <translation>Настройте свою первую игру</translation>
    </message>
    <message>
        <source>A short tutorial shows how to pick a game and apply its routes.</source>
        <translation>Короткое обучение покажет, как выбрать игру и применить её маршруты.</translation>
    </message>
    <message>
        <source>Fortnite tournament</source>
        <translation>Турнир по Fortnite</translation>
    </message>
    <message>
        <source>Sign up for free and play for prizes.</source>
        <translation>Зарегистрируйтесь бесплатно и играйте за призы.</translation>
    </message>
    <message>
        <source>Invite friends, earn rewards</source>
        <translation>Приглашайте друзей и получайте награды</translation>
    </message>
    <message>
        <source>Every friend who joins with your link earns you rewards.</source>
        <translation>Каждый друг, присоединившийся по вашей ссылке, приносит вам награды.</translation>
    </message>
</context>
<context>
    <name>BrevanoApp</name>
    <message>
        <source>Closing Brevano</source>
        <translation>Закрытие Brevano</translation>
    </message>
    <message>
        <source>Your session expired, please sign in</source>
        <translation>Сеанс истёк, войдите снова</translation>
    </message>
    <message>
        <source>Password expired</source>
        <translation>Срок действия пароля истёк</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>The connection to the Brevano service stopped after repeated errors. Please sign in again.</source>
        <translation>Подключение к сервису Brevano прервано после повторных ошибок. Войдите снова.</translation>
    </message>
    <message>
        <source>Running: %1 (%2)</source>
        <translation>Запущено: %1 (%2)</translation>
    </message>
    <message>
        <source>Connected rejected</source>
        <translation>Подключение отклонено</translation>
    </message>
    <message>
        <source>Windows Update Settings</source>
        <translation>Параметры Центра обновления Windows</translation>
    </message>
    <message>
        <source>Delivery Optimization for Windows Updates using Peer-to-Peer mechanism may break a game connection. This mechanism will be disabled. Only Microsoft&apos;s servers will be used instead.</source>
        <translation>Оптимизация доставки обновлений Windows через одноранговую сеть (P2P) может нарушить подключение к игре. Этот механизм будет отключён, и будут использоваться только серверы Microsoft.</translation>
    </message>
    <message>
        <source>Turn off Brevano optimization</source>
        <translation>Отключить оптимизацию Brevano</translation>
    </message>
    <message>
        <source>All active connections will be stopped. You won’t be able to optimize any applications until the toggle is turned back on.</source>
        <translation>Все активные подключения будут остановлены. Вы не сможете оптимизировать приложения, пока снова не включите переключатель.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes, turn off?</source>
        <translation>Да, отключить</translation>
    </message>
    <message>
        <source>Restart needed</source>
        <translation>Требуется перезагрузка</translation>
    </message>
    <message>
        <source>Please restart the system to use the NDIS driver</source>
        <translation>Перезагрузите систему, чтобы использовать драйвер NDIS</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Proxy error</source>
        <translation>Ошибка прокси</translation>
    </message>
    <message>
        <source>No packet redirection methods available</source>
        <translation>Нет доступных методов перенаправления пакетов</translation>
    </message>
    <message>
        <source>The local proxy is not part of this build</source>
        <translation>Локальный прокси не входит в эту сборку</translation>
    </message>
    <message>
        <source>Starting Proxy</source>
        <translation>Запуск прокси</translation>
    </message>
    <message>
        <source>The local proxy cannot start: %1</source>
        <translation>Не удаётся запустить локальный прокси: %1</translation>
    </message>
    <message>
        <source>Stopping Proxy</source>
        <translation>Остановка прокси</translation>
    </message>
    <message>
        <source>Changing Packet Redirection</source>
        <translation>Смена перенаправления пакетов</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>на %1</translation>
    </message>
    <message>
        <source>Brevano driver is not installed or failed to load. Please reboot your machine and reinstall Brevano, if the error persists, contact our support.</source>
        <translation>Драйвер Brevano не установлен или не загрузился. Перезагрузите компьютер и переустановите Brevano. Если ошибка не исчезнет, обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Proxy is inactive</source>
        <translation>Прокси неактивен</translation>
    </message>
    <message>
        <source>Seems that a Firewall is blocking Brevano driver. The packet redirection method will be changed in an attempt to solve the problem.</source>
        <translation>Похоже, брандмауэр блокирует драйвер Brevano. Метод перенаправления пакетов будет изменён, чтобы попытаться решить проблему.</translation>
    </message>
    <message>
        <source>Firewall blocked Brevano.</source>
        <translation>Брандмауэр заблокировал Brevano.</translation>
    </message>
    <message>
        <source>Please disable Firewall or add Brevano to exceptions. If error persist contact our support.</source>
        <translation>Отключите брандмауэр или добавьте Brevano в исключения. Если ошибка не исчезнет, обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>A bad driver version was detected. Please reinstall Brevano, and if the problem persists, contact our support.</source>
        <translation>Обнаружена неподходящая версия драйвера. Переустановите Brevano. Если проблема не исчезнет, обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Вы вышли из аккаунта</translation>
    </message>
    <message>
        <source>Your saved sign-in could not be removed from this computer. Brevano will not use it, and removes it the next time it starts.</source>
        <translation>Не удалось удалить сохранённый вход с этого компьютера. Brevano не будет его использовать и удалит его при следующем запуске.</translation>
    </message>
    <message>
        <source>Your saved sign-in could not be removed from this computer, so Brevano may sign you in with it the next time it starts. Sign out again to retry.</source>
        <translation>Не удалось удалить сохранённый вход с этого компьютера, поэтому при следующем запуске Brevano может войти с ним. Выйдите ещё раз, чтобы повторить попытку.</translation>
    </message>
</context>
<context>
    <name>BrevanoToolTip</name>
    <message>
        <source>New</source>
        <translation>Новое</translation>
    </message>
</context>
<context>
    <name>Brevano_ConfigLine</name>
    <message>
        <source>Beta</source>
        <translation>Бета</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>Setting not changed</source>
        <translation>Настройка не изменена</translation>
    </message>
    <message>
        <source>“%1” could not be saved, so it stays as it was. Please try again.</source>
        <translation>Не удалось сохранить «%1», поэтому настройка осталась прежней. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>Brevano_Page</name>
    <message>
        <source>New</source>
        <translation>Новое</translation>
    </message>
</context>
<context>
    <name>BufferbloatCardContent</name>
    <message>
        <source>Metrics:</source>
        <translation>Показатели:</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Производительность</translation>
    </message>
    <message>
        <source>Bufferbloat</source>
        <translation>Bufferbloat</translation>
    </message>
    <message>
        <source>Shows how your connection handles heavy traffic. Lower latency increases indicate better stability.</source>
        <translation>Показывает, как подключение справляется с высоким трафиком. Чем меньше рост задержки, тем выше стабильность.</translation>
    </message>
    <message>
        <source>A+</source>
        <translation>A+</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 5 ms</source>
        <translation>Рост задержки &amp;lt; 5 мс</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 30 ms</source>
        <translation>Рост задержки &amp;lt; 30 мс</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 60 ms</source>
        <translation>Рост задержки &amp;lt; 60 мс</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 200 ms</source>
        <translation>Рост задержки &amp;lt; 200 мс</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Latency increase &amp;lt; 400 ms</source>
        <translation>Рост задержки &amp;lt; 400 мс</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Latency increase &gt;= 400 ms</source>
        <translation>Рост задержки &gt;= 400 мс</translation>
    </message>
</context>
<context>
    <name>CardServerSelection</name>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>This Game does not have %1 server selection.</source>
        <translation>В этой игре нет выбора сервера %1.</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>CardsConnectionDelegate</name>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Community Server</source>
        <translation>Сервер сообщества</translation>
    </message>
    <message>
        <source>Choose another server</source>
        <translation>Выбрать другой сервер</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
</context>
<context>
    <name>ComboboxRoutes</name>
    <message>
        <source>TCP Protocol</source>
        <translation>Протокол TCP</translation>
    </message>
    <message>
        <source>UDP Protocol</source>
        <translation>Протокол UDP</translation>
    </message>
    <message>
        <source>The connection-oriented protocol provides reliable communication with many features.</source>
        <translation>Протокол с установлением соединения: надёжная передача и множество функций.</translation>
    </message>
    <message>
        <source>Connectionless real-time transport protocol offers faster communication process but poor reliability.</source>
        <translation>Протокол передачи в реальном времени без установления соединения: быстрее, но менее надёжен.</translation>
    </message>
</context>
<context>
    <name>CommunityServerCard</name>
    <message>
        <source>Official website</source>
        <translation>Официальный сайт</translation>
    </message>
    <message>
        <source>Optimize server</source>
        <translation>Оптимизировать сервер</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>Favorite not removed</source>
        <translation>Избранное не изменено</translation>
    </message>
    <message>
        <source>Favorite not saved</source>
        <translation>Избранное не сохранено</translation>
    </message>
    <message>
        <source>Your favorites could not be saved, so they stay as they were. Please try again.</source>
        <translation>Не удалось сохранить избранное, поэтому оно осталось прежним. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>CommunityServers</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Adventure</source>
        <translation>Приключения</translation>
    </message>
    <message>
        <source>Arcade</source>
        <translation>Аркады</translation>
    </message>
    <message>
        <source>ARPG</source>
        <translation>ARPG</translation>
    </message>
    <message>
        <source>Battle Royale</source>
        <translation>Королевская битва</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Карточные</translation>
    </message>
    <message>
        <source>Co-Op</source>
        <translation>Кооператив</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Файтинги</translation>
    </message>
    <message>
        <source>Hack and Slash</source>
        <translation>Слэшеры</translation>
    </message>
    <message>
        <source>Horror</source>
        <translation>Хорроры</translation>
    </message>
    <message>
        <source>MMORPG</source>
        <translation>MMORPG</translation>
    </message>
    <message>
        <source>Moba</source>
        <translation>MOBA</translation>
    </message>
    <message>
        <source>Racing</source>
        <translation>Гонки</translation>
    </message>
    <message>
        <source>RPG</source>
        <translation>RPG</translation>
    </message>
    <message>
        <source>RTS</source>
        <translation>RTS</translation>
    </message>
    <message>
        <source>Sandbox</source>
        <translation>Песочницы</translation>
    </message>
    <message>
        <source>Shooter</source>
        <translation>Шутеры</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Симуляторы</translation>
    </message>
    <message>
        <source>Soulslike</source>
        <translation>Соулслайки</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Спорт</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>Стратегии</translation>
    </message>
    <message>
        <source>Survivor</source>
        <translation>Выживание</translation>
    </message>
    <message>
        <source>Tower Defense</source>
        <translation>Tower Defense</translation>
    </message>
    <message>
        <source>TCG</source>
        <translation>TCG</translation>
    </message>
    <message>
        <source>TPS</source>
        <translation>TPS</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Пошаговые</translation>
    </message>
    <message>
        <source>VR</source>
        <translation>VR</translation>
    </message>
    <message>
        <source>Community Servers</source>
        <translation>Серверы сообщества</translation>
    </message>
    <message>
        <source>Want your server here?</source>
        <translation>Хотите добавить свой сервер?</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Нет результатов</translation>
    </message>
    <message>
        <source>Nothing matched your search or filters.</source>
        <translation>По вашему запросу или фильтрам ничего не найдено.</translation>
    </message>
    <message>
        <source>Explore other options. &lt;a href=&quot;#&quot;&gt;View all games&lt;/a&gt;</source>
        <translation>Посмотрите другие варианты. &lt;a href=&quot;#&quot;&gt;Все игры&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>CommunityServersFilterBar</name>
    <message>
        <source>Newest</source>
        <translation>Новые</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>А–Я</translation>
    </message>
    <message>
        <source>Z-A</source>
        <translation>Я–А</translation>
    </message>
    <message>
        <source>Explore and play</source>
        <translation>Исследуйте и играйте</translation>
    </message>
    <message>
        <source>Play on the best community servers with free Brevano optimization, ensuring better network performance for private games</source>
        <translation>Играйте на лучших серверах сообщества с бесплатной оптимизацией Brevano для более стабильной сети в приватных играх</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>ConnectionBar</name>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Go to Connections</source>
        <translation>К подключениям</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Setting not saved</source>
        <translation>Настройка не сохранена</translation>
    </message>
    <message>
        <source>The change could not be saved, so the game keeps its earlier setting. Please try again.</source>
        <translation>Не удалось сохранить изменение, поэтому у игры осталась прежняя настройка. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>ConnectionDetails</name>
    <message>
        <source>%1 connection details</source>
        <translation>Сведения о подключении %1</translation>
    </message>
    <message>
        <source>General status</source>
        <translation>Общее состояние</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Пинг</translation>
    </message>
    <message>
        <source>Data connection</source>
        <translation>Передача данных</translation>
    </message>
    <message>
        <source>Ping chart</source>
        <translation>График пинга</translation>
    </message>
    <message>
        <source>Route details</source>
        <translation>Сведения о маршруте</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>ConnectionDetailsRows</name>
    <message>
        <source>Brevano server</source>
        <translation>Сервер Brevano</translation>
    </message>
    <message>
        <source>Game server</source>
        <translation>Игровой сервер</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Protocol / Port</source>
        <translation>Протокол / порт</translation>
    </message>
    <message>
        <source>Last ping</source>
        <translation>Последний пинг</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Средний пинг</translation>
    </message>
    <message>
        <source>Bytes sent</source>
        <translation>Отправлено байт</translation>
    </message>
    <message>
        <source>Bytes received</source>
        <translation>Получено байт</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Джиттер</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Макс. пинг</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Мин. пинг</translation>
    </message>
    <message>
        <source>%1 (ended)</source>
        <translation>%1 (завершено)</translation>
    </message>
</context>
<context>
    <name>ConnectionPage</name>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Обучение</translation>
    </message>
    <message>
        <source>ALL SET,</source>
        <translation>ВСЁ ГОТОВО,</translation>
    </message>
    <message>
        <source>ENJOY!</source>
        <translation>ИГРАЙТЕ!</translation>
    </message>
    <message>
        <source>You configured your first application!</source>
        <translation>Вы настроили первое приложение!</translation>
    </message>
    <message>
        <source>Now, all you need is to open the game and enjoy the full experience of Brevano.</source>
        <translation>Теперь просто откройте игру и оцените все возможности Brevano.</translation>
    </message>
    <message>
        <source>Add another game</source>
        <translation>Добавить ещё игру</translation>
    </message>
    <message>
        <source>Enjoy now</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>Маршруты успешно применены!</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>Запустите игру и наслаждайтесь стабильным подключением.</translation>
    </message>
</context>
<context>
    <name>ConnectionsClosed</name>
    <message>
        <source>Application</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Отправлено</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Получено</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Пинг</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Multi Internet включён</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi Internet неактивен</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Мы используем несколько подключений одновременно, чтобы оптимизировать ваши приложения и избежать прерываний в сеансах.</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>Требуется внимание. Сервис активен только на одном интерфейсе, поэтому Multi Internet сейчас неактивен. Нужно 2 интерфейса или больше.</translation>
    </message>
    <message>
        <source>Connection details</source>
        <translation>Сведения о подключении</translation>
    </message>
    <message>
        <source>Brevano server</source>
        <translation>Сервер Brevano</translation>
    </message>
    <message>
        <source>Game server</source>
        <translation>Игровой сервер</translation>
    </message>
</context>
<context>
    <name>ConnectionsEmptyState</name>
    <message>
        <source>No apps configured</source>
        <translation>Нет настроенных приложений</translation>
    </message>
    <message>
        <source>Add an app to configure an optimized route, improving stability and ping.</source>
        <translation>Добавьте приложение, чтобы настроить оптимизированный маршрут и улучшить стабильность и пинг.</translation>
    </message>
    <message>
        <source>Need help? Run &lt;a href=&quot;#&quot;&gt; Quick Setup &lt;/a&gt;</source>
        <translation>Нужна помощь? Запустите &lt;a href=&quot;#&quot;&gt;быструю настройку&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>ConnectionsModel</name>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>ConnectionsWaitingConnection</name>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Сервис Brevano недоступен</translation>
    </message>
    <message>
        <source>Your games go on directly, and are optimized again once the service answers.</source>
        <translation>Игры работают напрямую и снова будут ускорены, когда сервис ответит.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
    <message>
        <source>No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.</source>
        <translation>Сейчас ни один маршрут Brevano не передаёт вашу игру: она работает напрямую и снова будет ускорена, когда маршрут появится.</translation>
    </message>
</context>
<context>
    <name>ContinentSelection</name>
    <message>
        <source>Where do you want to check the ping?</source>
        <translation>Где вы хотите проверить пинг?</translation>
    </message>
    <message>
        <source>Select which game and server to analyze. Uncheck any you don&apos;t need, or keep all selected to check all available servers.</source>
        <translation>Выберите игру и серверы для анализа. Снимите отметку с ненужных или оставьте все, чтобы проверить все доступные серверы.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>%1 available server regions</source>
        <translation>Доступных регионов серверов: %1</translation>
    </message>
    <message>
        <source>Change game</source>
        <translation>Сменить игру</translation>
    </message>
    <message>
        <source>Server region</source>
        <translation>Регион сервера</translation>
    </message>
    <message>
        <source>Server locations</source>
        <translation>Расположение серверов</translation>
    </message>
    <message>
        <source>Ping measurement unavailable</source>
        <translation>Измерение пинга недоступно</translation>
    </message>
    <message>
        <source>It could be a server issue or a temporary error. Please try again later.</source>
        <translation>Возможно, это проблема сервера или временная ошибка. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>1 available server region</source>
        <translation>Доступен 1 регион серверов</translation>
    </message>
</context>
<context>
    <name>CustomComboboxPingChart</name>
    <message>
        <source>1 min</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 мин</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 мин</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 мин</translation>
    </message>
</context>
<context>
    <name>CustomLegend</name>
    <message>
        <source>Actual ping</source>
        <translation>Текущий пинг</translation>
    </message>
</context>
<context>
    <name>DNSOptimizerTab</name>
    <message>
        <source>Good</source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Средне</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Плохо</translation>
    </message>
    <message>
        <source>Unresponsive</source>
        <translation>Не отвечает</translation>
    </message>
    <message>
        <source>Not measured</source>
        <translation>Не измерено</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>This DNS entry refers to the local/Windows DNS and may be cached, so its response time cannot be reliably measured.</source>
        <translation>Это локальный DNS Windows, ответы которого могут кэшироваться, поэтому время отклика нельзя надёжно измерить.</translation>
    </message>
    <message>
        <source>Default Windows DNS applied!</source>
        <translation>Применён DNS Windows по умолчанию!</translation>
    </message>
    <message>
        <source>Your DNS settings have been reset to the Windows default.</source>
        <translation>Настройки DNS сброшены до стандартных настроек Windows.</translation>
    </message>
    <message>
        <source>Refreshing DNS list...</source>
        <translation>Обновление списка DNS...</translation>
    </message>
    <message>
        <source>Testing all DNS servers and updating their ranks.</source>
        <translation>Проверяем все DNS-серверы и обновляем их рейтинг.</translation>
    </message>
    <message>
        <source>Fastest DNS applied!</source>
        <translation>Применён самый быстрый DNS!</translation>
    </message>
    <message>
        <source>Your connection is now using the fastest DNS server available.</source>
        <translation>Теперь подключение использует самый быстрый доступный DNS-сервер.</translation>
    </message>
    <message>
        <source>DNS applied!</source>
        <translation>DNS применён!</translation>
    </message>
    <message>
        <source>Your connection is now using the selected DNS server.</source>
        <translation>Теперь подключение использует выбранный DNS-сервер.</translation>
    </message>
    <message>
        <source>Fastest DNS already applied!</source>
        <translation>Самый быстрый DNS уже применён!</translation>
    </message>
    <message>
        <source>Your connection is already using the fastest DNS server available.</source>
        <translation>Подключение уже использует самый быстрый доступный DNS-сервер.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Unable to apply the DNS server. Please try again or contact support.</source>
        <translation>Не удалось применить DNS-сервер. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>≤ 50 ms</source>
        <translation>≤ 50 мс</translation>
    </message>
    <message>
        <source>51–100 ms</source>
        <translation>51–100 мс</translation>
    </message>
    <message>
        <source>101–200 ms</source>
        <translation>101–200 мс</translation>
    </message>
    <message>
        <source>&gt; 200 ms or no reply</source>
        <translation>&gt; 200 мс или нет ответа</translation>
    </message>
    <message>
        <source>Unable to complete the DNS test.</source>
        <translation>Не удалось завершить тест DNS.</translation>
    </message>
    <message>
        <source>Something interrupted the automatic analysis.</source>
        <translation>Автоматический анализ был прерван.</translation>
    </message>
    <message>
        <source>&lt;a href=&apos;#&apos;&gt;Try again&lt;/a&gt; or come back later.</source>
        <translation>&lt;a href=&apos;#&apos;&gt;Повторите попытку&lt;/a&gt; или вернитесь позже.</translation>
    </message>
    <message>
        <source>Choose fastest</source>
        <translation>Выбрать самый быстрый</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>DNS Optimizer needs a network connection with a default gateway</source>
        <translation>Оптимизатору DNS нужно сетевое подключение с основным шлюзом</translation>
    </message>
    <message>
        <source>Connect to a network through a router or gateway to enable it.</source>
        <translation>Подключитесь к сети через маршрутизатор или шлюз, чтобы включить его.</translation>
    </message>
</context>
<context>
    <name>DiagnosticInterface</name>
    <message>
        <source>Gateway: %1</source>
        <translation>Шлюз: %1</translation>
    </message>
    <message>
        <source>Cannot find gateway: %1</source>
        <translation>Не удаётся найти шлюз: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticServer</name>
    <message>
        <source>Monitoring started</source>
        <translation>Мониторинг запущен</translation>
    </message>
    <message>
        <source>Monitoring stopped</source>
        <translation>Мониторинг остановлен</translation>
    </message>
    <message>
        <source>Spike detected (%1 ms)</source>
        <translation>Обнаружен скачок (%1 мс)</translation>
    </message>
</context>
<context>
    <name>DiagnosticTest</name>
    <message>
        <source>DNS resolution timed out</source>
        <translation>Истекло время разрешения DNS</translation>
    </message>
    <message>
        <source>Host %1 lookup failed: %2</source>
        <translation>Не удалось найти узел %1: %2</translation>
    </message>
    <message>
        <source>Host %1 lookup failed: no address found</source>
        <translation>Не удалось найти узел %1: адрес не найден</translation>
    </message>
    <message>
        <source>%1 has no address the chosen interface can reach (%2)</source>
        <translation>У %1 нет адреса, доступного через выбранный интерфейс (%2)</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Network Analyzer</source>
        <translation>Анализатор сети</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>Мониторинг в реальном времени</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Сканер</translation>
    </message>
    <message>
        <source>Ping for games</source>
        <translation>Пинг в играх</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
</context>
<context>
    <name>Diagram</name>
    <message>
        <source>Destination</source>
        <translation>Назначение</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
</context>
<context>
    <name>DiagramPage</name>
    <message>
        <source>Measuring the routes again...</source>
        <translation>Повторное измерение маршрутов...</translation>
    </message>
    <message>
        <source>Diagram updated successfully.</source>
        <translation>Схема успешно обновлена.</translation>
    </message>
    <message>
        <source>Diagram updated failed. Try again</source>
        <translation>Не удалось обновить схему. Повторите попытку</translation>
    </message>
    <message>
        <source>Game route diagram</source>
        <translation>Схема маршрута игры</translation>
    </message>
    <message>
        <source>Refresh diagram</source>
        <translation>Обновить схему</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi Internet неактивен</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Multi Internet включён</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>Требуется внимание. Сервис активен только на одном интерфейсе, поэтому Multi Internet сейчас неактивен. Нужно 2 интерфейса или больше.</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Мы используем несколько подключений одновременно, чтобы оптимизировать ваши приложения и избежать прерываний в сеансах.</translation>
    </message>
    <message>
        <source>Estimated ping (%1)</source>
        <translation>Ожидаемый пинг (%1)</translation>
    </message>
    <message>
        <source>Estimated ping</source>
        <translation>Ожидаемый пинг</translation>
    </message>
</context>
<context>
    <name>DnsCurrentTag</name>
    <message>
        <source>Current</source>
        <translation>Текущий</translation>
    </message>
</context>
<context>
    <name>DnsFastestTag</name>
    <message>
        <source>Fastest</source>
        <translation>Самый быстрый</translation>
    </message>
</context>
<context>
    <name>DnsHeaderBar</name>
    <message>
        <source>Rank DNS servers</source>
        <translation>Рейтинг DNS-серверов</translation>
    </message>
    <message>
        <source>DNS response time</source>
        <translation>Время отклика DNS</translation>
    </message>
    <message>
        <source>An efficient DNS speeds up address resolution, leading to faster and more stable connections.</source>
        <translation>Эффективный DNS ускоряет разрешение адресов, делая подключения быстрее и стабильнее.</translation>
    </message>
    <message>
        <source>Updated at %1</source>
        <translation>Обновлено: %1</translation>
    </message>
    <message>
        <source>Run test again</source>
        <translation>Повторить тест</translation>
    </message>
    <message>
        <source>Update DNS analyses</source>
        <translation>Обновить анализ DNS</translation>
    </message>
    <message>
        <source>Reset Windows default</source>
        <translation>Вернуть DNS Windows</translation>
    </message>
</context>
<context>
    <name>DnsResponseRow</name>
    <message>
        <source>Avg. response</source>
        <translation>Ср. отклик</translation>
    </message>
</context>
<context>
    <name>DnsTest</name>
    <message>
        <source>Cannot determine the system DNS servers</source>
        <translation>Не удаётся определить системные DNS-серверы</translation>
    </message>
    <message>
        <source>Local Network</source>
        <translation>Локальная сеть</translation>
    </message>
    <message>
        <source>Local DNS server</source>
        <translation>Локальный DNS-сервер</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>DNS resolution is not working, check your DNS configuration</source>
        <translation>Разрешение DNS не работает, проверьте настройки DNS</translation>
    </message>
</context>
<context>
    <name>DnsTestingPanel</name>
    <message>
        <source>Testing DNS servers</source>
        <translation>Проверка DNS-серверов</translation>
    </message>
    <message>
        <source>This will only take a few seconds...</source>
        <translation>Это займёт всего несколько секунд...</translation>
    </message>
</context>
<context>
    <name>DynamicCarousel</name>
    <message>
        <source>Play</source>
        <translation>Играть</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>An error occured while loading</source>
        <translation>Ошибка при загрузке</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>Exceptions</name>
    <message>
        <source>Add exception</source>
        <translation>Добавить исключение</translation>
    </message>
    <message>
        <source>Choose apps to bypass speed limits</source>
        <translation>Выберите приложения без ограничения скорости</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Add App.exe</source>
        <translation>Добавить App.exe</translation>
    </message>
    <message>
        <source>No exceptions added</source>
        <translation>Исключения не добавлены</translation>
    </message>
    <message>
        <source>Add apps to bypass speed restricionts. Data will appear.</source>
        <translation>Приложения, добавленные сюда, работают без ограничения скорости.</translation>
    </message>
    <message>
        <source>Unrestricted downloads? &lt;a href=&quot;#&quot;&gt; Add App &lt;/a&gt;</source>
        <translation>Загрузки без ограничений? &lt;a href=&quot;#&quot;&gt;Добавить приложение&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Локальное</translation>
    </message>
    <message>
        <source>Clear Exceptions</source>
        <translation>Очистить исключения</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all exceptions?</source>
        <translation>Вы уверены, что хотите удалить все исключения?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>The program could not be added to the exceptions. It may be listed already.</source>
        <translation>Не удалось добавить программу в исключения. Возможно, она уже в списке.</translation>
    </message>
    <message>
        <source>The exception could not be removed. Try again or contact support.</source>
        <translation>Не удалось удалить исключение. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>The exceptions could not be cleared. Try again or contact support.</source>
        <translation>Не удалось очистить исключения. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
</context>
<context>
    <name>ExportResultButton</name>
    <message>
        <source>Export result</source>
        <translation>Экспорт результата</translation>
    </message>
</context>
<context>
    <name>FTUE</name>
    <message>
        <source>the app</source>
        <translation>приложение</translation>
    </message>
    <message>
        <source>Exit tutorial</source>
        <translation>Выйти из обучения</translation>
    </message>
    <message>
        <source>If you exit now, your progress won’t be saved.</source>
        <translation>Если выйти сейчас, прогресс не сохранится.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Выйти из обучения?</translation>
    </message>
    <message>
        <source>Continue tutorial</source>
        <translation>Продолжить обучение</translation>
    </message>
    <message>
        <source>Restart tutorial</source>
        <translation>Начать обучение заново</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Yes, exit tutorial</source>
        <translation>Да, выйти</translation>
    </message>
</context>
<context>
    <name>FTUEStartModal</name>
    <message>
        <source>Learn how to set up a game.</source>
        <translation>Узнайте, как настроить игру.</translation>
    </message>
    <message>
        <source>This is a route configuration simulation. After completing the tutorial, follow the instructions to set up your game.</source>
        <translation>Это симуляция настройки маршрута. После обучения следуйте инструкциям, чтобы настроить свою игру.</translation>
    </message>
    <message>
        <source>Skip tutorial</source>
        <translation>Пропустить обучение</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>FTUESteps</name>
    <message>
        <source>Choose the game or app to optimize</source>
        <translation>Выберите игру или приложение для оптимизации</translation>
    </message>
    <message>
        <source>Use the search to quickly find the application you want to optimize.</source>
        <translation>Используйте поиск, чтобы быстро найти нужное приложение.</translation>
    </message>
    <message>
        <source>Select a region or server for %1</source>
        <translation>Выберите регион или сервер для %1</translation>
    </message>
    <message>
        <source>Click here to open the selection of servers.</source>
        <translation>Нажмите здесь, чтобы открыть выбор серверов.</translation>
    </message>
    <message>
        <source>You will have the opportunity to choose between Automatic, Manual or Community if available.</source>
        <translation>Можно выбрать «Автоматически», «Вручную» или «Сообщество», если доступно.</translation>
    </message>
    <message>
        <source>Route type selection</source>
        <translation>Выбор типа маршрута</translation>
    </message>
    <message>
        <source>Automatic:</source>
        <translation>Автоматически:</translation>
    </message>
    <message>
        <source> dynamically selects the best route for your connection.</source>
        <translation> динамически выбирает лучший маршрут для подключения.</translation>
    </message>
    <message>
        <source>Manual:</source>
        <translation>Вручную:</translation>
    </message>
    <message>
        <source> lets you choose the server yourself.</source>
        <translation> вы сами выбираете сервер.</translation>
    </message>
    <message>
        <source>Community:</source>
        <translation>Сообщество:</translation>
    </message>
    <message>
        <source> lets you connect through a community server.</source>
        <translation> подключение через сервер сообщества.</translation>
    </message>
    <message>
        <source>Available route types depend on the selected app.</source>
        <translation>Доступные типы маршрутов зависят от выбранного приложения.</translation>
    </message>
    <message>
        <source>If an option is unavailable or not displayed, it means that route type isn&apos;t supported for this app.</source>
        <translation>Если вариант недоступен или не отображается, этот тип маршрута не поддерживается для приложения.</translation>
    </message>
    <message>
        <source>Choose how to connect</source>
        <translation>Выберите способ подключения</translation>
    </message>
    <message>
        <source> Choose &quot;All regions&quot; when available for the best results, or select your preferred region.</source>
        <translation> Для лучших результатов выберите «Все регионы», если доступно, или укажите нужный регион.</translation>
    </message>
    <message>
        <source> First choose your region, then select the Brevano server you prefer.</source>
        <translation> Сначала выберите регион, затем нужный сервер Brevano.</translation>
    </message>
    <message>
        <source> Choose a community server from one of our partners to optimize and play.</source>
        <translation> Выберите сервер сообщества одного из наших партнёров для оптимизации и игры.</translation>
    </message>
    <message>
        <source>For best results, choose the destination server for your game (and not necessarily the one closest to your home) with the lowest latency available.</source>
        <translation>Для лучших результатов выберите сервер назначения вашей игры с минимальной задержкой (не обязательно ближайший к вам).</translation>
    </message>
    <message>
        <source>Advanced options</source>
        <translation>Дополнительные параметры</translation>
    </message>
    <message>
        <source>Redirect login:</source>
        <translation>Перенаправление входа:</translation>
    </message>
    <message>
        <source> When you turn this on, Brevano sends your login through our servers. Note: Not every game has this option available.</source>
        <translation> если включить, Brevano будет передавать вход через наши серверы. Примечание: эта опция есть не во всех играх.</translation>
    </message>
    <message>
        <source>Re-optimize:</source>
        <translation>Повторная оптимизация:</translation>
    </message>
    <message>
        <source> This refreshes your game routes, but you might lose connection for a moment.</source>
        <translation> обновляет маршруты игры, но подключение может ненадолго прерваться.</translation>
    </message>
    <message>
        <source>Advanced settings:</source>
        <translation>Расширенные настройки:</translation>
    </message>
    <message>
        <source> Here you can tweak more options for your connection, like prioritizing local routes.</source>
        <translation> здесь можно настроить дополнительные параметры подключения, например приоритет локальных маршрутов.</translation>
    </message>
    <message>
        <source>Use these features only if you’re familiar with network settings or if you’re having trouble connecting to the game lobby.</source>
        <translation>Используйте эти функции, только если разбираетесь в сетевых настройках или не можете подключиться к игровому лобби.</translation>
    </message>
    <message>
        <source>Ready to optimize</source>
        <translation>Готово к оптимизации</translation>
    </message>
    <message>
        <source>Now click &quot;Apply routes&quot; to optimize your connection.</source>
        <translation>Теперь нажмите «Применить маршруты», чтобы оптимизировать подключение.</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Network access is not available</source>
        <translation>Нет доступа к сети</translation>
    </message>
    <message>
        <source>Network error %1: %2</source>
        <translation>Ошибка сети %1: %2</translation>
    </message>
</context>
<context>
    <name>FpsBoostController</name>
    <message>
        <source>Cannot switch state</source>
        <translation>Не удаётся переключить состояние</translation>
    </message>
    <message>
        <source>Failed to optimize Power Plan</source>
        <translation>Не удалось оптимизировать схему электропитания</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Could not restart computer</source>
        <translation>Не удалось перезагрузить компьютер</translation>
    </message>
    <message>
        <source>Energy Efficient Ethernet (EEE) reduce power consumption during periods of low data activity, but leads to performance impact. But to disable EEE now, network adapters must be restarted and Internet-connections must be interrupted.</source>
        <translation>Energy Efficient Ethernet (EEE) снижает энергопотребление при низкой сетевой активности, но ухудшает производительность. Чтобы отключить EEE сейчас, нужно перезапустить сетевые адаптеры, и интернет-подключения будут прерваны.</translation>
    </message>
    <message>
        <source>Disable EEE and restart network adapters now?</source>
        <translation>Отключить EEE и перезапустить сетевые адаптеры сейчас?</translation>
    </message>
    <message>
        <source>Failed to switch Energy Efficient Ethernet state</source>
        <translation>Не удалось переключить Energy Efficient Ethernet</translation>
    </message>
    <message>
        <source>Failed to switch state of Core Parking</source>
        <translation>Не удалось переключить парковку ядер</translation>
    </message>
    <message>
        <source>Failed to switch state of NTFS Last Access Update</source>
        <translation>Не удалось переключить обновление времени последнего доступа NTFS</translation>
    </message>
    <message>
        <source>Failed to switch state of Windows Performance Counters</source>
        <translation>Не удалось переключить счётчики производительности Windows</translation>
    </message>
    <message>
        <source>Failed to switch SuperFetch state</source>
        <translation>Не удалось переключить SuperFetch</translation>
    </message>
    <message>
        <source>Failed to switch Windows Search state</source>
        <translation>Не удалось переключить Windows Search</translation>
    </message>
</context>
<context>
    <name>GamePage</name>
    <message>
        <source>Choose a region or server</source>
        <translation>Выберите регион или сервер</translation>
    </message>
    <message>
        <source>Activate in-game overlay</source>
        <translation>Включить внутриигровой оверлей</translation>
    </message>
    <message>
        <source>To enable this feature, we will need to change some settings for you.</source>
        <translation>Чтобы включить эту функцию, нам нужно изменить некоторые настройки.</translation>
    </message>
    <message>
        <source>This can include:&lt;br&gt; • Turning on &quot;Hardware data monitoring&quot; in &lt;i&gt;General Settings&lt;/i&gt;; and/or&lt;br&gt; • Turn off the &quot;Turn off Windows Performance Counters&quot; setting in &lt;i&gt;System Tweaks&lt;/i&gt;.&lt;br&gt;&lt;br&gt; Otherwise the overlay won&apos;t work.</source>
        <translation>Это может включать:&lt;br&gt; • включение «Мониторинга оборудования» в &lt;i&gt;Общих настройках&lt;/i&gt;; и/или&lt;br&gt; • отключение параметра «Отключить счётчики производительности Windows» в &lt;i&gt;Настройках системы&lt;/i&gt;.&lt;br&gt;&lt;br&gt; Иначе оверлей не будет работать.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Restart PC to apply changes</source>
        <translation>Перезагрузите ПК, чтобы применить изменения</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>Применить изменения</translation>
    </message>
    <message>
        <source>Reset app settings</source>
        <translation>Сбросить настройки приложения</translation>
    </message>
    <message>
        <source>This will reset the route settings for this application, clearing any applied routes and advanced configurations.</source>
        <translation>Настройки маршрутов этого приложения будут сброшены, а все применённые маршруты и расширенные настройки удалены.</translation>
    </message>
    <message>
        <source>Do you want to continue? </source>
        <translation>Продолжить? </translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>Да, сбросить</translation>
    </message>
    <message>
        <source>Successfully optimized routes.</source>
        <translation>Маршруты успешно оптимизированы.</translation>
    </message>
    <message>
        <source>Overlay enabled!</source>
        <translation>Оверлей включён!</translation>
    </message>
    <message>
        <source>Open the game and view the data.</source>
        <translation>Откройте игру и смотрите данные.</translation>
    </message>
    <message>
        <source>Settings reset sucessfully.</source>
        <translation>Настройки успешно сброшены.</translation>
    </message>
    <message>
        <source>Routes not disabled</source>
        <translation>Маршруты не отключены</translation>
    </message>
    <message>
        <source>The settings were reset, but the routes could not be disabled. Please try again.</source>
        <translation>Настройки сброшены, но отключить маршруты не удалось. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Setting not saved</source>
        <translation>Настройка не сохранена</translation>
    </message>
    <message>
        <source>The change could not be saved, so the game keeps its earlier setting. Please try again.</source>
        <translation>Не удалось сохранить изменение, поэтому у игры осталась прежняя настройка. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Settings not reset</source>
        <translation>Настройки не сброшены</translation>
    </message>
    <message>
        <source>The settings could not be saved, so they stay as they were. Please try again.</source>
        <translation>Не удалось сохранить настройки, поэтому они остались прежними. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Routes could not be optimized.</source>
        <translation>Не удалось оптимизировать маршруты.</translation>
    </message>
    <message>
        <source>No server of the service answered the measurement. Check your connection and try again later.</source>
        <translation>Ни один сервер сервиса не ответил на измерение. Проверьте подключение и повторите попытку позже.</translation>
    </message>
    <message>
        <source>Overlay not turned on</source>
        <translation>Оверлей не включён</translation>
    </message>
    <message>
        <source>Hardware data monitoring could not be saved, so the overlay stays off. Please try again.</source>
        <translation>Не удалось сохранить мониторинг оборудования, поэтому оверлей остался выключенным. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>GamePageController</name>
    <message>
        <source>IPv6 route</source>
        <translation>Маршрут IPv6</translation>
    </message>
    <message>
        <source>IPv4 route</source>
        <translation>Маршрут IPv4</translation>
    </message>
    <message>
        <source>Fastest server</source>
        <translation>Самый быстрый сервер</translation>
    </message>
    <message>
        <source>Picked on connect</source>
        <translation>Выбор при подключении</translation>
    </message>
</context>
<context>
    <name>GamePageDiagramArea</name>
    <message>
        <source>Server unavailable</source>
        <translation>Сервер недоступен</translation>
    </message>
    <message>
        <source>Looks like this selected server is taking a break.</source>
        <translation>Похоже, выбранный сервер взял перерыв.</translation>
    </message>
    <message>
        <source>Pick another one to keep gaming smooth.? &lt;a href=&quot;#&quot;&gt; Change server &lt;/a&gt;</source>
        <translation>Выберите другой, чтобы игра шла плавно. &lt;a href=&quot;#&quot;&gt;Сменить сервер&lt;/a&gt;</translation>
    </message>
    <message>
        <source>No game route yet</source>
        <translation>Маршрута для игры пока нет</translation>
    </message>
    <message>
        <source>Select route to improve gameplay. Diagram will appear.</source>
        <translation>Выберите маршрут, чтобы улучшить игру. Здесь появится схема.</translation>
    </message>
    <message>
        <source>Need guidance? &lt;a href=&quot;#&quot;&gt; Tutorial &lt;/a&gt;</source>
        <translation>Нужна помощь? &lt;a href=&quot;#&quot;&gt;Обучение&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Сервис Brevano недоступен</translation>
    </message>
    <message>
        <source>Your game goes on over its direct connection until the service answers again.</source>
        <translation>Игра продолжается через прямое подключение, пока сервис снова не ответит.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
    <message>
        <source>No Brevano route carries your game at the moment: it goes on directly, and is optimized again once a route does.</source>
        <translation>Сейчас ни один маршрут Brevano не передаёт вашу игру: она работает напрямую и снова будет ускорена, когда маршрут появится.</translation>
    </message>
</context>
<context>
    <name>GamePageHeaderButtons</name>
    <message>
        <source>Routes could not be applied.</source>
        <translation>Не удалось применить маршруты.</translation>
    </message>
    <message>
        <source>Choose a region or server again and retry.</source>
        <translation>Снова выберите регион или сервер и повторите попытку.</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>Маршруты успешно применены!</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>Запустите игру и наслаждайтесь стабильным подключением.</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сбросить настройки</translation>
    </message>
    <message>
        <source>Apply routes</source>
        <translation>Применить маршруты</translation>
    </message>
    <message>
        <source>Choose a region or server first.</source>
        <translation>Сначала выберите регион или сервер.</translation>
    </message>
    <message>
        <source>Your choice could not be saved, so the game keeps its earlier routes. Please try again.</source>
        <translation>Не удалось сохранить ваш выбор, поэтому у игры остались прежние маршруты. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so your game goes on over its direct connection. Try again once the service answers.</source>
        <translation>Сервис Brevano недоступен, поэтому игра продолжается через прямое подключение. Повторите попытку, когда сервис ответит.</translation>
    </message>
    <message>
        <source>No server of this choice can be reached at the moment. Choose another region or server, or try again later.</source>
        <translation>Сейчас ни один сервер из этого выбора недоступен. Выберите другой регион или сервер либо повторите попытку позже.</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so no route can be applied now. Try again once the service answers.</source>
        <translation>Сервис Brevano недоступен, поэтому сейчас нельзя применить ни один маршрут. Повторите попытку, когда сервис ответит.</translation>
    </message>
</context>
<context>
    <name>GamePageHeaderLine</name>
    <message>
        <source>Routes disabled successfully.</source>
        <translation>Маршруты успешно отключены.</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Choose the continent or region closest to the game server for best performance.</source>
        <translation>Для лучшей производительности выберите континент или регион, ближайший к игровому серверу.</translation>
    </message>
    <message>
        <source>Show connection and hardware performance data</source>
        <translation>Показывать данные подключения и производительности оборудования</translation>
    </message>
    <message>
        <source>Activate the Game overlay to display real-time ping and hardware performance stats directly on your screen while gaming. Keep track of your connection speed and system usage without leaving the game.</source>
        <translation>Включите игровой оверлей, чтобы видеть пинг и показатели оборудования в реальном времени прямо на экране во время игры. Следите за скоростью подключения и загрузкой системы, не выходя из игры.</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Disables the optimization setting. May cause disconnection.</source>
        <translation>Отключает оптимизацию. Может привести к разрыву подключения.</translation>
    </message>
    <message>
        <source>Server unavailable</source>
        <translation>Сервер недоступен</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>The routes could not be disabled. Please try again.</source>
        <translation>Не удалось отключить маршруты. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
</context>
<context>
    <name>GamePageNetworkInterfacesModel</name>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>GamePageOptimizationRow</name>
    <message>
        <source>Redirect login</source>
        <translation>Перенаправить вход</translation>
    </message>
    <message>
        <source>Re-optimize</source>
        <translation>Оптимизировать заново</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Расширенные настройки</translation>
    </message>
    <message>
        <source>Feel free to check out these options later. Click next to proceed.</source>
        <translation>Эти параметры можно посмотреть позже. Нажмите «Далее», чтобы продолжить.</translation>
    </message>
    <message>
        <source>Re-optimize all routes</source>
        <translation>Заново оптимизировать все маршруты</translation>
    </message>
    <message>
        <source>Do you really want to optimize all routes again? This action may take a few seconds.</source>
        <translation>Вы действительно хотите заново оптимизировать все маршруты? Это может занять несколько секунд.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes, re-optimize</source>
        <translation>Да, оптимизировать</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached, so your routes cannot be measured now. Try again once the service answers.</source>
        <translation>Сервис Brevano недоступен, поэтому сейчас нельзя измерить ваши маршруты. Повторите попытку, когда сервис ответит.</translation>
    </message>
    <message>
        <source>No server of this choice can be reached at the moment, so there is no route to measure.</source>
        <translation>Сейчас ни один сервер из этого выбора недоступен, поэтому измерять нечего.</translation>
    </message>
    <message>
        <source>Choose a region or server first.</source>
        <translation>Сначала выберите регион или сервер.</translation>
    </message>
</context>
<context>
    <name>GamePageRouteSelection</name>
    <message>
        <source>Community</source>
        <translation>Сообщество</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Choose another server</source>
        <translation>Выбрать другой сервер</translation>
    </message>
    <message>
        <source>Not applied</source>
        <translation>Не применено</translation>
    </message>
    <message>
        <source>Not applied yet. Until you apply it, the game keeps its applied mode: %1.</source>
        <translation>Ещё не применено. Пока вы не примените выбор, игра сохраняет применённый режим: %1.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Community Server</source>
        <translation>Сервер сообщества</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Сервис Brevano недоступен</translation>
    </message>
</context>
<context>
    <name>GamesLibrary</name>
    <message>
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>Request game</source>
        <translation>Запросить игру</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Нет результатов</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>Не удалось найти «%1».</translation>
    </message>
    <message>
        <source>Did not find what you wanted? &lt;a href=&quot;#&quot;&gt; Request Game &lt;/a&gt;</source>
        <translation>Не нашли то, что искали? &lt;a href=&quot;#&quot;&gt;Запросить игру&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>GamesLibraryTile</name>
    <message>
        <source>Disable %1</source>
        <translation>Отключить %1</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Настроить</translation>
    </message>
</context>
<context>
    <name>GamesRepeaterComponent</name>
    <message>
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>%1 results</source>
        <translation>Результатов: %1</translation>
    </message>
    <message>
        <source>Search for a game</source>
        <translation>Найти игру</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Нет результатов</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;. The game may not be available for ping measurement right now.</source>
        <translation>Не удалось найти «%1». Возможно, измерение пинга для этой игры сейчас недоступно.</translation>
    </message>
    <message>
        <source>Ping measurement unavailable</source>
        <translation>Измерение пинга недоступно</translation>
    </message>
    <message>
        <source>It could be a server issue or a temporary error. Please try again later.</source>
        <translation>Возможно, это проблема сервера или временная ошибка. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>All programs</source>
        <translation>Все программы</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Игры</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Браузеры</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Голосовая связь</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>Лаунчеры</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Стриминг</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Эмуляторы</translation>
    </message>
</context>
<context>
    <name>GamesView</name>
    <message>
        <source>Status: %1</source>
        <translation>Статус: %1</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>Live connections: %1</source>
        <translation>Активные подключения: %1</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Search games</source>
        <translation>Поиск игр</translation>
    </message>
    <message>
        <source>No games yet</source>
        <translation>Игр пока нет</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General Settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сбросить по умолчанию</translation>
    </message>
    <message>
        <source>Settings reset!</source>
        <translation>Настройки сброшены!</translation>
    </message>
    <message>
        <source>All settings have been reset to default.</source>
        <translation>Все настройки сброшены по умолчанию.</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Требуется перезагрузка</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>After restarting, the NDIS driver will be activated.</source>
        <translation>После перезагрузки будет активирован драйвер NDIS.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Unable to install the NDIS driver. Please try again or contact support.</source>
        <translation>Не удалось установить драйвер NDIS. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Restarting Proxy</source>
        <translation>Перезапуск прокси</translation>
    </message>
    <message>
        <source>The NDIS is currently not installed</source>
        <translation>NDIS сейчас не установлен</translation>
    </message>
    <message>
        <source>The NDIS is a legacy driver and doesn’t support some features.
We recommend the use of WFP, our modern driver.
Only install the NDIS if you’re having issues with WFP.</source>
        <translation>NDIS — устаревший драйвер, который не поддерживает некоторые функции.
Рекомендуем использовать WFP, наш современный драйвер.
Устанавливайте NDIS, только если с WFP возникают проблемы.</translation>
    </message>
    <message>
        <source>Do you want to continue with the NDIS installation?</source>
        <translation>Продолжить установку NDIS?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Installing NDIS</source>
        <translation>Установка NDIS</translation>
    </message>
    <message>
        <source>Install NDIS</source>
        <translation>Установить NDIS</translation>
    </message>
    <message>
        <source>Installation successful!</source>
        <translation>Установка завершена!</translation>
    </message>
    <message>
        <source>You need to restart your PC to use the NDIS driver.</source>
        <translation>Чтобы использовать драйвер NDIS, перезагрузите ПК.</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Сбросить все настройки по умолчанию</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all settings to default?</source>
        <translation>Вы уверены, что хотите сбросить все настройки по умолчанию?</translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>Да, сбросить</translation>
    </message>
    <message>
        <source>Reset in progress...</source>
        <translation>Выполняется сброс...</translation>
    </message>
    <message>
        <source>We&apos;ll notify you once your reset Windows network settings is completed.</source>
        <translation>Мы сообщим вам, когда сброс сетевых настроек Windows будет завершён.</translation>
    </message>
    <message>
        <source>Reset Windows network settings</source>
        <translation>Сбросить сетевые настройки Windows</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Restart your PC to apply the changes</source>
        <translation>Перезагрузите ПК, чтобы применить изменения</translation>
    </message>
    <message>
        <source>After restarting, the reset of your Windows network settings will be fully applied.</source>
        <translation>После перезагрузки сброс сетевых настроек Windows будет полностью применён.</translation>
    </message>
    <message>
        <source>Unable to reset Windows network settings. Please try again or contact support.</source>
        <translation>Не удалось сбросить сетевые настройки Windows. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Apply shortcut to restart all connections</source>
        <translation>Назначить сочетание клавиш для перезапуска всех подключений</translation>
    </message>
    <message>
        <source>Are you sure you want to create a shortcut to quickly restart all Brevano connections?</source>
        <translation>Вы уверены, что хотите создать сочетание клавиш для быстрого перезапуска всех подключений Brevano?</translation>
    </message>
    <message>
        <source>Yes, apply</source>
        <translation>Да, применить</translation>
    </message>
    <message>
        <source>Shortcut applied!</source>
        <translation>Сочетание клавиш назначено!</translation>
    </message>
    <message>
        <source>A shortcut has been created to restart all Brevano connections.</source>
        <translation>Создано сочетание клавиш для перезапуска всех подключений Brevano.</translation>
    </message>
    <message>
        <source>Application behavior</source>
        <translation>Поведение приложения</translation>
    </message>
    <message>
        <source>Launch on Windows startup</source>
        <translation>Запускать вместе с Windows</translation>
    </message>
    <message>
        <source>Brevano starts automatically when you boot up
your PC.</source>
        <translation>Brevano запускается автоматически при включении
ПК.</translation>
    </message>
    <message>
        <source>Minimize to tray on close</source>
        <translation>Сворачивать в трей при закрытии</translation>
    </message>
    <message>
        <source>Closing the window keeps Brevano running
in the background.</source>
        <translation>После закрытия окна Brevano продолжает работать
в фоне.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Receive an alert when a connection starts</source>
        <translation>Оповещать о начале подключения</translation>
    </message>
    <message>
        <source>Get notified when an Brevano connection starts.</source>
        <translation>Получайте уведомление, когда начинается подключение Brevano.</translation>
    </message>
    <message>
        <source>Receive server unavailable alerts</source>
        <translation>Оповещать о недоступности сервера</translation>
    </message>
    <message>
        <source>Get notified if your server goes down.</source>
        <translation>Получайте уведомление, если ваш сервер перестанет работать.</translation>
    </message>
    <message>
        <source>Some settings could not be reset. Try again or contact support.</source>
        <translation>Не удалось сбросить некоторые настройки. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Your internet connection will be temporarily restarted to apply these changes. The route accuracy, the route protocols and the redirection method also go back to their defaults.</source>
        <translation>Подключение к интернету будет временно перезапущено, чтобы применить изменения. Точность маршрутов, протоколы маршрутов и способ перенаправления также вернутся к значениям по умолчанию.</translation>
    </message>
    <message>
        <source>Shortcut not applied</source>
        <translation>Сочетание клавиш не применено</translation>
    </message>
    <message>
        <source>The system refused this combination; the previous shortcut stays.</source>
        <translation>Система отклонила это сочетание; прежнее сочетание остаётся.</translation>
    </message>
    <message>
        <source>The shortcut could not be saved, so nothing changed. Please try again.</source>
        <translation>Не удалось сохранить сочетание клавиш, поэтому ничего не изменилось. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The system refused this combination; the shortcut stays off.</source>
        <translation>Система отклонила это сочетание; сочетание клавиш остаётся выключенным.</translation>
    </message>
    <message>
        <source>The system refused this combination, and the earlier shortcut could not be saved back: Brevano tries this one again at the next start.</source>
        <translation>Система отклонила это сочетание, а прежнее сочетание не удалось сохранить обратно: при следующем запуске Brevano снова попробует это.</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsController</name>
    <message>
        <source>Restart needed</source>
        <translation>Требуется перезагрузка</translation>
    </message>
    <message>
        <source>Please restart the system to use the NDIS driver</source>
        <translation>Перезагрузите систему, чтобы использовать драйвер NDIS</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Cannot change packet redirection method</source>
        <translation>Не удаётся изменить метод перенаправления пакетов</translation>
    </message>
    <message>
        <source>Beta - WFP driver is not available</source>
        <translation>Бета — драйвер WFP недоступен</translation>
    </message>
    <message>
        <source>Legacy - NDIS driver is not available</source>
        <translation>Устаревший — драйвер NDIS недоступен</translation>
    </message>
</context>
<context>
    <name>HardwareInfoCard</name>
    <message>
        <source>Use</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>No graphics adapter read</source>
        <translation>Видеоадаптер не считан</translation>
    </message>
    <message>
        <source>No processor read</source>
        <translation>Процессор не считан</translation>
    </message>
</context>
<context>
    <name>HealthMonitoringPanel</name>
    <message>
        <source>Latency</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Джиттер</translation>
    </message>
    <message>
        <source>Spikes</source>
        <translation>Скачки</translation>
    </message>
    <message>
        <source>Connection health</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Connection health status</source>
        <translation>Статус состояния подключения</translation>
    </message>
    <message>
        <source>1. Stable – metrics are steady and within expected ranges.
2. Unstable – occasional spikes/variations; may affect gameplay.
3. Critical – very high latency/packet loss or frequent drops; severe impact.
4. Unknown – not enough data or internet service is down.
</source>
        <translation>1. Стабильно — показатели ровные и в пределах нормы.
2. Нестабильно — периодические скачки и колебания; могут влиять на игру.
3. Критично — очень высокая задержка/потеря пакетов или частые обрывы; серьёзное влияние.
4. Неизвестно — недостаточно данных или интернет не работает.
</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Help Center</source>
        <translation>Центр помощи</translation>
    </message>
    <message>
        <source>Need help? Get support through the channels below.</source>
        <translation>Нужна помощь? Обратитесь в поддержку по каналам ниже.</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Чат</translation>
    </message>
    <message>
        <source>Talk to support</source>
        <translation>Связаться с поддержкой</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Join the community</source>
        <translation>Присоединиться к сообществу</translation>
    </message>
    <message>
        <source>Disconnected?</source>
        <translation>Нет подключения?</translation>
    </message>
    <message>
        <source>Scan with another device to get help.</source>
        <translation>Отсканируйте код другим устройством, чтобы получить помощь.</translation>
    </message>
    <message>
        <source>Common questions</source>
        <translation>Частые вопросы</translation>
    </message>
</context>
<context>
    <name>HelpCenter</name>
    <message>
        <source>Help Center</source>
        <translation>Центр помощи</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Find answers to common questions and learn how to get the most out of Brevano.</source>
        <translation>Ответы на частые вопросы и советы, как получить максимум от Brevano.</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Чат</translation>
    </message>
    <message>
        <source>Get the assistance you need from our dedicated support team.</source>
        <translation>Получите нужную помощь от нашей команды поддержки.</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Join our Discord server for real-time support and assistance from our gaming community.</source>
        <translation>Присоединяйтесь к нашему серверу Discord, чтобы получать поддержку в реальном времени от игрового сообщества.</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>Перейти</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Hardware Information</source>
        <translation>Сведения об оборудовании</translation>
    </message>
    <message>
        <source>Go to General Settings</source>
        <translation>К общим настройкам</translation>
    </message>
    <message>
        <source>Latest added apps</source>
        <translation>Недавно добавленные приложения</translation>
    </message>
</context>
<context>
    <name>ISPModal</name>
    <message>
        <source>Your internet provider partners with Brevano</source>
        <translation>Ваш интернет-провайдер — партнёр Brevano</translation>
    </message>
    <message>
        <source>Claim</source>
        <translation>Получить</translation>
    </message>
    <message>
        <source>Your account is now linked to this plan of your provider. There is nothing to set up: Claim closes this message.</source>
        <translation>Ваша учётная запись теперь связана с этим тарифом вашего провайдера. Ничего настраивать не нужно: «Получить» закрывает это сообщение.</translation>
    </message>
</context>
<context>
    <name>IconCache</name>
    <message>
        <source>The icon cannot be recorded</source>
        <translation>Не удаётся сохранить значок</translation>
    </message>
</context>
<context>
    <name>InitialStatePanel</name>
    <message>
        <source>Multi Internet is not supported in NDIS mode</source>
        <translation>Multi Internet не поддерживается в режиме NDIS</translation>
    </message>
    <message>
        <source>Identifying connections</source>
        <translation>Определение подключений</translation>
    </message>
    <message>
        <source>Click to turn on Multi Internet</source>
        <translation>Нажмите, чтобы включить Multi Internet</translation>
    </message>
    <message>
        <source>This will only take a few seconds... </source>
        <translation>Это займёт всего несколько секунд... </translation>
    </message>
    <message>
        <source>Use simultaneous connections. Ideal for users with more than one provider.</source>
        <translation>Используйте несколько подключений одновременно. Идеально, если у вас больше одного провайдера.</translation>
    </message>
    <message>
        <source>Switch to WFP mode in &lt;a href=&quot;settings&quot;&gt;Packets redirection method&lt;/a&gt; in General Settings to use  Multi Internet.</source>
        <translation>Чтобы использовать Multi Internet, переключитесь на WFP в разделе &lt;a href=&quot;settings&quot;&gt;Метод перенаправления пакетов&lt;/a&gt; в общих настройках.</translation>
    </message>
</context>
<context>
    <name>InterfaceCard</name>
    <message>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Провайдер:</translation>
    </message>
    <message>
        <source>Interface IPv4:</source>
        <translation>IPv4 интерфейса:</translation>
    </message>
    <message>
        <source>Public IPv4:</source>
        <translation>Публичный IPv4:</translation>
    </message>
    <message>
        <source>Public IPv6:</source>
        <translation>Публичный IPv6:</translation>
    </message>
</context>
<context>
    <name>InterfacesPopup</name>
    <message>
        <source>Network priority set!</source>
        <translation>Приоритет сетей задан!</translation>
    </message>
    <message>
        <source>Failed to set network priority!</source>
        <translation>Не удалось задать приоритет сетей!</translation>
    </message>
    <message>
        <source>Please check your configuration and try again.</source>
        <translation>Проверьте настройки и повторите попытку.</translation>
    </message>
    <message>
        <source>Set network priority order</source>
        <translation>Задайте порядок приоритета сетей</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Сохранить изменения</translation>
    </message>
    <message>
        <source>Select a priority for each network.</source>
        <translation>Выберите приоритет для каждой сети.</translation>
    </message>
    <message>
        <source>Your connections have been prioritized as selected.</source>
        <translation>Приоритеты подключений установлены согласно выбору.</translation>
    </message>
    <message>
        <source>No connections to order</source>
        <translation>Нет подключений для упорядочивания</translation>
    </message>
    <message>
        <source>Multi Internet is off</source>
        <translation>Multi Internet выключен</translation>
    </message>
    <message>
        <source>Connect another network, then refresh the networks to set their order.</source>
        <translation>Подключите другую сеть, затем обновите список сетей, чтобы задать их порядок.</translation>
    </message>
    <message>
        <source>Turn on Multi Internet to set the order of your connections.</source>
        <translation>Включите Multi Internet, чтобы задать порядок ваших подключений.</translation>
    </message>
    <message>
        <source>Turn on Multi Internet</source>
        <translation>Включить Multi Internet</translation>
    </message>
    <message>
        <source>Network priority set for now</source>
        <translation>Приоритет сетей задан на время</translation>
    </message>
    <message>
        <source>Your connections have been prioritized as selected, but the priority could not be kept for after a restart of the computer.</source>
        <translation>Подключения упорядочены по вашему выбору, но этот приоритет не удалось сохранить после перезагрузки компьютера.</translation>
    </message>
</context>
<context>
    <name>LastSessionData</name>
    <message>
        <source>Last session data</source>
        <translation>Данные последнего сеанса</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Средний пинг</translation>
    </message>
    <message>
        <source>Average Jitter</source>
        <translation>Средний джиттер</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
    <message>
        <source>No connections yet</source>
        <translation>Подключений пока нет</translation>
    </message>
    <message>
        <source>View data from your last session here and rate its quality.</source>
        <translation>Здесь отображаются данные последнего сеанса и оценка его качества.</translation>
    </message>
    <message>
        <source>Ready to optimize? &lt;a href=&quot;#&quot;&gt; Add connection &lt;/a&gt;</source>
        <translation>Готовы к оптимизации? &lt;a href=&quot;#&quot;&gt;Добавить подключение&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Мин. пинг</translation>
    </message>
    <message>
        <source>Session in progress</source>
        <translation>Сеанс идёт</translation>
    </message>
    <message>
        <source>Its figures show here once the session ends.</source>
        <translation>Данные появятся здесь, когда сеанс завершится.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
    <message>
        <source>Your game goes on over its direct connection until a Brevano route carries it again.</source>
        <translation>Игра работает через прямое подключение, пока маршрут Brevano снова не начнёт её передавать.</translation>
    </message>
</context>
<context>
    <name>LatencyCardContent</name>
    <message>
        <source>Performance</source>
        <translation>Производительность</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>Shows how long it takes for data to travel between your device and the server. The lower the latency, the faster your connection responds.</source>
        <translation>Показывает, сколько времени данные идут между вашим устройством и сервером. Чем ниже задержка, тем быстрее отклик подключения.</translation>
    </message>
    <message>
        <source>No load</source>
        <translation>Без нагрузки</translation>
    </message>
    <message>
        <source>Under load (Download)</source>
        <translation>Под нагрузкой (загрузка)</translation>
    </message>
    <message>
        <source>Under load (Upload)</source>
        <translation>Под нагрузкой (отдача)</translation>
    </message>
</context>
<context>
    <name>LatencyChartCaption</name>
    <message>
        <source>Avg.</source>
        <translation>Сред.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Задержка (мс)</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Время работы</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
</context>
<context>
    <name>LoadingRect</name>
    <message>
        <source>Looking for updates... </source>
        <translation>Поиск обновлений... </translation>
    </message>
</context>
<context>
    <name>LoadingSSOModal</name>
    <message>
        <source>Connecting your %1 account...</source>
        <translation>Подключение аккаунта %1...</translation>
    </message>
    <message>
        <source>Please continue on your browser to login.</source>
        <translation>Продолжите вход в браузере.</translation>
    </message>
    <message>
        <source>Didn’t open?</source>
        <translation>Не открылось?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>LoadingScreen</name>
    <message>
        <source>North America</source>
        <translation>Северная Америка</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Южная Америка</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Европа</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Азия</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Африка</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Океания</translation>
    </message>
    <message>
        <source>Analyzing routes</source>
        <translation>Анализ маршрутов</translation>
    </message>
</context>
<context>
    <name>LocationHelper</name>
    <message>
        <source>All Regions</source>
        <translation>Все регионы</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Северная Америка</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Южная Америка</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Европа</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Азия</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Африка</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Океания</translation>
    </message>
    <message>
        <source>Antarctica</source>
        <translation>Антарктида</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Language changed</source>
        <translation>Язык изменён</translation>
    </message>
    <message>
        <source>AN AI-POWERED</source>
        <translation>ПЛАТФОРМА НА БАЗЕ ИИ</translation>
    </message>
    <message>
        <source>GAME OPTIMIZATION</source>
        <translation>ДЛЯ ОПТИМИЗАЦИИ</translation>
    </message>
    <message>
        <source>PLATFORM</source>
        <translation>ИГР</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>Не удалось сменить язык. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
</context>
<context>
    <name>LoginController</name>
    <message>
        <source>Loading apps</source>
        <translation>Загрузка приложений</translation>
    </message>
    <message>
        <source>Loading configuration</source>
        <translation>Загрузка конфигурации</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Could not restart login flow</source>
        <translation>Не удалось перезапустить вход</translation>
    </message>
    <message>
        <source>Failed to resend the code. Please try again.</source>
        <translation>Не удалось отправить код повторно. Повторите попытку.</translation>
    </message>
    <message>
        <source>A new code has been sent to your email.</source>
        <translation>Новый код отправлен на вашу почту.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Подождите, прежде чем запрашивать новый код.</translation>
    </message>
    <message>
        <source>Recaptcha verification failed.</source>
        <translation>Проверка Recaptcha не пройдена.</translation>
    </message>
    <message>
        <source>Login failed after Recaptcha.</source>
        <translation>Не удалось войти после проверки Recaptcha.</translation>
    </message>
    <message>
        <source>Unable to get hardware information.</source>
        <translation>Не удаётся получить сведения об оборудовании.</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>The client runtime is stopping</source>
        <translation>Среда выполнения клиента останавливается</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Вход не сохранён</translation>
    </message>
    <message>
        <source>Your sign-in could not be saved on this computer, so you may need to sign in again next time.</source>
        <translation>Не удалось сохранить вход на этом компьютере, поэтому в следующий раз, возможно, придётся войти снова.</translation>
    </message>
</context>
<context>
    <name>LoginFormRect</name>
    <message>
        <source>Email cannot be empty</source>
        <translation>Введите email</translation>
    </message>
    <message>
        <source>Please enter a valid Email</source>
        <translation>Введите корректный email</translation>
    </message>
    <message>
        <source>Enter email</source>
        <translation>Введите email</translation>
    </message>
    <message>
        <source>Password cannot be empty</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>Keep me logged in</source>
        <translation>Не выходить из аккаунта</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Забыли пароль?</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Or continue with</source>
        <translation>Или продолжить через</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Don&apos;t have an account?</source>
        <translation>Нет аккаунта?</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>&lt;font color=&apos;#4083FF&apos;&gt;&lt;style&gt;&lt;b&gt;Your %1 login requires confirmation!&lt;/b&gt;</source>
        <translation>&lt;font color=&apos;#4083FF&apos;&gt;&lt;style&gt;&lt;b&gt;Вход через %1 требует подтверждения!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Go to Brevano portal</source>
        <translation>Перейти на портал Brevano</translation>
    </message>
    <message>
        <source>Login failed.</source>
        <translation>Не удалось войти.</translation>
    </message>
    <message>
        <source>Email or password does not match.</source>
        <translation>Неверный email или пароль.</translation>
    </message>
    <message>
        <source>Email not approved.</source>
        <translation>Email не подтверждён.</translation>
    </message>
    <message>
        <source>Please log in on %1 to activate your account.</source>
        <translation>Войдите на %1, чтобы активировать аккаунт.</translation>
    </message>
    <message>
        <source>Email confirmation required.</source>
        <translation>Требуется подтверждение email.</translation>
    </message>
    <message>
        <source>Please confirm your email.</source>
        <translation>Подтвердите свой email.</translation>
    </message>
    <message>
        <source>Access Not Allowed.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>You cannot participate in this closed beta test.</source>
        <translation>Вы не можете участвовать в этом закрытом бета-тесте.</translation>
    </message>
    <message>
        <source>Authentication server changed.</source>
        <translation>Сервер аутентификации изменился.</translation>
    </message>
    <message>
        <source>Please re-enter email and password.</source>
        <translation>Введите email и пароль ещё раз.</translation>
    </message>
    <message>
        <source>Security check required.</source>
        <translation>Требуется проверка безопасности.</translation>
    </message>
    <message>
        <source>Please complete the security check to continue.</source>
        <translation>Пройдите проверку безопасности, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Your account requires a challenge to be solved,</source>
        <translation>Для вашего аккаунта требуется пройти проверку,</translation>
    </message>
    <message>
        <source>click here</source>
        <translation>нажмите здесь</translation>
    </message>
    <message>
        <source>Security check failed.</source>
        <translation>Проверка безопасности не пройдена.</translation>
    </message>
    <message>
        <source>Recaptcha token is invalid. Please</source>
        <translation>Токен Recaptcha недействителен. Пожалуйста,</translation>
    </message>
    <message>
        <source>try again</source>
        <translation>повторите попытку</translation>
    </message>
    <message>
        <source>Recaptcha token is expired. Please</source>
        <translation>Срок действия токена Recaptcha истёк. Пожалуйста,</translation>
    </message>
    <message>
        <source>Your password has expired.</source>
        <translation>Срок действия пароля истёк.</translation>
    </message>
    <message>
        <source>For better account protection, we ask that you </source>
        <translation>Для лучшей защиты аккаунта просим вас </translation>
    </message>
    <message>
        <source>reset it now</source>
        <translation>сбросить его сейчас</translation>
    </message>
    <message>
        <source>Warning.</source>
        <translation>Внимание.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Произошла непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Please try again later. If the issue persists, contact our Support Center </source>
        <translation>Повторите попытку позже. Если проблема не исчезнет, обратитесь в Центр поддержки </translation>
    </message>
    <message>
        <source>here</source>
        <translation>здесь</translation>
    </message>
    <message>
        <source>This email is already linked with Discord.</source>
        <translation>Этот email уже привязан к Discord.</translation>
    </message>
    <message>
        <source>Please sign in with your Discord account to continue.</source>
        <translation>Чтобы продолжить, войдите через аккаунт Discord.</translation>
    </message>
    <message>
        <source>This email is already linked with Google.</source>
        <translation>Этот email уже привязан к Google.</translation>
    </message>
    <message>
        <source>Please sign in with your Google account to continue.</source>
        <translation>Чтобы продолжить, войдите через аккаунт Google.</translation>
    </message>
    <message>
        <source>This email is already linked with Apple.</source>
        <translation>Этот email уже привязан к Apple.</translation>
    </message>
    <message>
        <source>Please sign in with your e-mail and password to continue.</source>
        <translation>Чтобы продолжить, войдите с помощью email и пароля.</translation>
    </message>
    <message>
        <source>There was a problem with this login method.</source>
        <translation>С этим способом входа возникла проблема.</translation>
    </message>
    <message>
        <source>Please try again using your e-mail and password.</source>
        <translation>Повторите попытку, используя email и пароль.</translation>
    </message>
</context>
<context>
    <name>LogsFilterPopup</name>
    <message>
        <source>Filter by</source>
        <translation>Фильтровать по</translation>
    </message>
    <message>
        <source>And/or</source>
        <translation>И/или</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
    <message>
        <source>Ping successful</source>
        <translation>Пинг успешен</translation>
    </message>
    <message>
        <source>Date/time</source>
        <translation>Дата/время</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>To</source>
        <translation>По</translation>
    </message>
    <message>
        <source>&quot;To&quot; must be after &quot;from&quot;.</source>
        <translation>Значение «По» должно быть позже, чем «С».</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить всё</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>LogsPopup</name>
    <message>
        <source>Registered Logs</source>
        <translation>Сохранённые журналы</translation>
    </message>
    <message>
        <source>Session data</source>
        <translation>Данные сеанса</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Макс. пинг</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Мин. пинг</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Средний пинг</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>MTRTool</name>
    <message>
        <source>Ready? &lt;a href=&apos;start&apos;&gt;Start test&lt;/a&gt;</source>
        <translation>Готовы? &lt;a href=&apos;start&apos;&gt;Начать тест&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Ready? Start test</source>
        <translation>Готовы? Начать тест</translation>
    </message>
    <message>
        <source>No response from host</source>
        <translation>Нет ответа от узла</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Unresponsive</source>
        <translation>Не отвечает</translation>
    </message>
    <message>
        <source>Save MTR results</source>
        <translation>Сохранить результаты MTR</translation>
    </message>
    <message>
        <source>File saved successfully.</source>
        <translation>Файл успешно сохранён.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>MTR statistics</source>
        <translation>Статистика MTR</translation>
    </message>
    <message>
        <source>Breaks down your connection path step by step, helping you see where ping spikes, packet loss, or instability may be affecting your game.</source>
        <translation>Разбирает путь подключения по шагам, помогая понять, где скачки пинга, потеря пакетов или нестабильность могут влиять на игру.</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Провайдер:</translation>
    </message>
    <message>
        <source>Copy results</source>
        <translation>Копировать результаты</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Latency</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>Loss (%)</source>
        <translation>Потери (%)</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Отправлено</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Получено</translation>
    </message>
    <message>
        <source>Best (ms)</source>
        <translation>Лучший (мс)</translation>
    </message>
    <message>
        <source>Average (ms)</source>
        <translation>Средний (мс)</translation>
    </message>
    <message>
        <source>Worst (ms)</source>
        <translation>Худший (мс)</translation>
    </message>
    <message>
        <source>Last (ms)</source>
        <translation>Последний (мс)</translation>
    </message>
    <message>
        <source>File not saved</source>
        <translation>Файл не сохранён</translation>
    </message>
    <message>
        <source>The results could not be written there. Choose another folder and try again.</source>
        <translation>Не удалось записать результаты туда. Выберите другую папку и попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Restart your computer to apply the changes.</source>
        <translation>Перезагрузите компьютер, чтобы применить изменения.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Some system tweaks require a restart to take effect.</source>
        <translation>Некоторые настройки системы вступят в силу только после перезагрузки.</translation>
    </message>
    <message>
        <source>Multi Internet needs attention — inactive status.</source>
        <translation>Multi Internet требует внимания — неактивен.</translation>
    </message>
    <message>
        <source>The %1 interface disconnected; only %2 active interface remains. </source>
        <translation>Интерфейс %1 отключён; активных интерфейсов осталось: %2. </translation>
    </message>
    <message>
        <source>Open Multi Internet to check.</source>
        <translation>Откройте Multi Internet, чтобы проверить.</translation>
    </message>
    <message>
        <source>The %1 interface disconnected; only %2 active interface remains. Open Multi Internet to check.</source>
        <translation>Интерфейс %1 отключён; активных интерфейсов осталось: %2. Откройте Multi Internet, чтобы проверить.</translation>
    </message>
    <message>
        <source>Authenticating your access</source>
        <translation>Проверка доступа</translation>
    </message>
    <message>
        <source>Please wait or proceed without auto-login.</source>
        <translation>Подождите или продолжите без автовхода.</translation>
    </message>
    <message>
        <source>Open Multi Internet</source>
        <translation>Открыть Multi Internet</translation>
    </message>
    <message>
        <source>Feedback sent!</source>
        <translation>Отзыв отправлен!</translation>
    </message>
    <message>
        <source>Thank you for your feedback.</source>
        <translation>Спасибо за отзыв.</translation>
    </message>
    <message>
        <source>Feedback not sent</source>
        <translation>Отзыв не отправлен</translation>
    </message>
    <message>
        <source>Your feedback could not be sent. Please try again.</source>
        <translation>Не удалось отправить отзыв. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>ModalComponentSetRoutesConfirmation</name>
    <message>
        <source>Unsaved Changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>Settings were not saved. Do you really want to leave?</source>
        <translation>Настройки не сохранены. Вы действительно хотите уйти?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes, I want to leave</source>
        <translation>Да, уйти</translation>
    </message>
</context>
<context>
    <name>ModalDialogHost</name>
    <message>
        <source>Your connection to %1 has been paused — select another server</source>
        <translation>Подключение к %1 приостановлено — выберите другой сервер</translation>
    </message>
    <message>
        <source>The server &apos;%1&apos; is currently unavailable. Change the server to keep your connection optimized.</source>
        <translation>Сервер «%1» сейчас недоступен. Смените сервер, чтобы подключение оставалось оптимизированным.</translation>
    </message>
    <message>
        <source>Traffic Shaper disabled</source>
        <translation>Управление трафиком отключено</translation>
    </message>
    <message>
        <source>We detected that the “Dr.Web” software is installed on your system.</source>
        <translation>На вашем компьютере обнаружено ПО «Dr.Web».</translation>
    </message>
    <message>
        <source>It causes conflicts with Traffic Shaper, so this feature has been automatically disabled to avoid connection issues. Please uninstall “Dr.Web” to continue using Traffic Shaper.</source>
        <translation>Оно конфликтует с функцией управления трафиком, поэтому она была автоматически отключена во избежание проблем с подключением. Удалите «Dr.Web», чтобы продолжить пользоваться управлением трафиком.</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
    <message>
        <source>Conflict with WinDivert detected!</source>
        <translation>Обнаружен конфликт с WinDivert!</translation>
    </message>
    <message>
        <source>You are currently using a software that uses &quot;WinDivert&quot; driver. This can potentially disrupt all your connections.</source>
        <translation>Вы используете программу с драйвером «WinDivert». Это может нарушить все ваши подключения.</translation>
    </message>
    <message>
        <source>Please disable other softwares like &quot;GoodbyeDPI&quot; to continue using Brevano in WFP mode. You can also switch to the Legacy NDIS mode, but some Brevano features will not be available.</source>
        <translation>Отключите другие программы, например «GoodbyeDPI», чтобы продолжить использовать Brevano в режиме WFP. Также можно переключиться на устаревший режим NDIS, но некоторые функции Brevano будут недоступны.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Switch to NDIS</source>
        <translation>Переключиться на NDIS</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection rules have been updated</source>
        <translation>Правила подключения обновлены</translation>
    </message>
    <message>
        <source>We have updated our network regions for Asia and Oceania.</source>
        <translation>Мы обновили сетевые регионы Азии и Океании.</translation>
    </message>
    <message>
        <source>With the introduction of Oceania existing rules might need to be updated. You currently have connection rules using Asia, do you wish to change it?</source>
        <translation>С появлением Океании существующие правила может потребоваться обновить. У вас есть правила подключения для Азии. Изменить их?</translation>
    </message>
    <message>
        <source>Change to Oceania</source>
        <translation>Сменить на Океанию</translation>
    </message>
    <message>
        <source>Keep Asia</source>
        <translation>Оставить Азию</translation>
    </message>
    <message>
        <source>Your session has expired</source>
        <translation>Сеанс истёк</translation>
    </message>
    <message>
        <source>Please log in again</source>
        <translation>Войдите снова</translation>
    </message>
    <message>
        <source>Ok, close</source>
        <translation>Ок, закрыть</translation>
    </message>
    <message>
        <source>Turn off optimization for [%1]</source>
        <translation>Отключить оптимизацию для %1</translation>
    </message>
    <message>
        <source>This connection will be stopped. To optimize it again, you’ll need to turn the toggle back on.</source>
        <translation>Это подключение будет остановлено. Чтобы снова оптимизировать его, включите переключатель.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes, turn off</source>
        <translation>Да, отключить</translation>
    </message>
    <message>
        <source>Your password has expired</source>
        <translation>Срок действия пароля истёк</translation>
    </message>
    <message>
        <source>For security reasons we need you to reset your password.</source>
        <translation>В целях безопасности необходимо сбросить пароль.</translation>
    </message>
    <message>
        <source>You will now be disconnected, your connections will be interrupted.</source>
        <translation>Сейчас вы будете отключены, а ваши подключения прерваны.</translation>
    </message>
    <message>
        <source>Login again with your new password to continue using.</source>
        <translation>Чтобы продолжить, войдите снова с новым паролем.</translation>
    </message>
    <message>
        <source>Reset password</source>
        <translation>Сбросить пароль</translation>
    </message>
    <message>
        <source>%1 now runs on its direct connection</source>
        <translation>%1 теперь работает через прямое подключение</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached. Your game is optimized again as soon as it answers.</source>
        <translation>Сервис Brevano недоступен. Игра снова будет ускорена, как только он ответит.</translation>
    </message>
</context>
<context>
    <name>ModalGeneralOnboarding</name>
    <message>
        <source>Language changed</source>
        <translation>Язык изменён</translation>
    </message>
    <message>
        <source>YOUR </source>
        <translation>ВАШ </translation>
    </message>
    <message>
        <source>GAMEPLAY</source>
        <translation>ИГРОВОЙ</translation>
    </message>
    <message>
        <source> EXPERIENCE</source>
        <translation> ОПЫТ</translation>
    </message>
    <message>
        <source>OPTIMIZED</source>
        <translation>ОПТИМИЗИРОВАН</translation>
    </message>
    <message>
        <source>Our &lt;b&gt;AI-optimized technology&lt;/b&gt; ensures a stable connection.</source>
        <translation>Наша &lt;b&gt;технология с ИИ-оптимизацией&lt;/b&gt; обеспечивает стабильное подключение.</translation>
    </message>
    <message>
        <source>IT&apos;S TIME TO TAKE YOUR
CONNECTION TO THE</source>
        <translation>ПОРА ВЫВЕСТИ ВАШЕ
ПОДКЛЮЧЕНИЕ НА</translation>
    </message>
    <message>
        <source>NEXT LEVEL!</source>
        <translation>НОВЫЙ УРОВЕНЬ!</translation>
    </message>
    <message>
        <source>There are &lt;b&gt;more than 2000 titles&lt;/b&gt; for you &lt;br&gt;to play online with &lt;b&gt;quality&lt;/b&gt; and&lt;br&gt;connection &lt;b&gt;speed&lt;/b&gt;.</source>
        <translation>Вас ждут &lt;b&gt;более 2000 игр&lt;/b&gt; &lt;br&gt;для онлайн-игры с &lt;b&gt;качественным&lt;/b&gt;&lt;br&gt; и &lt;b&gt;быстрым&lt;/b&gt; подключением.</translation>
    </message>
    <message>
        <source>WHY DID YOU PICK US TO LEVEL UP&lt;br&gt; YOUR GAMING &lt;b&gt;EXPERIENCE?&lt;/b&gt;</source>
        <translation>ПОЧЕМУ ВЫ ВЫБРАЛИ НАС, ЧТОБЫ ПРОКАЧАТЬ&lt;br&gt; ВАШ ИГРОВОЙ &lt;b&gt;ОПЫТ?&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Low FPS, laggy gameplay</source>
        <translation>Низкий FPS, лаги в игре</translation>
    </message>
    <message>
        <source>Can&apos;t optimize server routes</source>
        <translation>Не получается оптимизировать маршруты</translation>
    </message>
    <message>
        <source>System slowing down performance</source>
        <translation>Система снижает производительность</translation>
    </message>
    <message>
        <source>High ping, slow response</source>
        <translation>Высокий пинг, медленный отклик</translation>
    </message>
    <message>
        <source>Hard to pick lowest latency server</source>
        <translation>Сложно выбрать сервер с минимальной задержкой</translation>
    </message>
    <message>
        <source>Unstable connection or fluctuations</source>
        <translation>Нестабильное подключение или колебания</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>Не удалось сменить язык. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
</context>
<context>
    <name>ModalGuidedTour</name>
    <message>
        <source>Welcome to Brevano</source>
        <translation>Добро пожаловать в Brevano</translation>
    </message>
    <message>
        <source>QUICK</source>
        <translation>БЫСТРАЯ</translation>
    </message>
    <message>
        <source>SETUP</source>
        <translation>НАСТРОЙКА</translation>
    </message>
    <message>
        <source>Get the lowest ping and zero packet loss in under 60 seconds.
Pick your game and we handle the rest.</source>
        <translation>Минимальный пинг и нулевая потеря пакетов меньше чем за 60 секунд.
Выберите игру, остальное мы сделаем сами.</translation>
    </message>
    <message>
        <source>Explore on my own</source>
        <translation>Разберусь сам</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>ModalProxyDisabled</name>
    <message>
        <source>The proxy could not be started.</source>
        <translation>Не удалось запустить прокси.</translation>
    </message>
    <message>
        <source>Routes could not be applied.</source>
        <translation>Не удалось применить маршруты.</translation>
    </message>
    <message>
        <source>Routes applied successfully!</source>
        <translation>Маршруты успешно применены!</translation>
    </message>
    <message>
        <source>Start the game and enjoy a stable connection.</source>
        <translation>Запустите игру и наслаждайтесь стабильным подключением.</translation>
    </message>
    <message>
        <source>Your route settings were not applied.</source>
        <translation>Настройки маршрутов не применены.</translation>
    </message>
    <message>
        <source>Apply Routes</source>
        <translation>Применить маршруты</translation>
    </message>
    <message>
        <source>The Brevano proxy is currently disabled</source>
        <translation>Прокси Brevano сейчас отключён</translation>
    </message>
    <message>
        <source>To optimize this connection, the Brevano proxy must be enabled.</source>
        <translation>Чтобы оптимизировать это подключение, нужно включить прокси Brevano.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Enable and Apply Routes</source>
        <translation>Включить и применить маршруты</translation>
    </message>
</context>
<context>
    <name>ModalRegionRemovedComponent</name>
    <message>
        <source>Server unavailable at the moment</source>
        <translation>Сервер сейчас недоступен</translation>
    </message>
    <message>
        <source>Select a different one to keep your connection running.</source>
        <translation>Выберите другой, чтобы подключение продолжало работать.</translation>
    </message>
    <message>
        <source>Do it later</source>
        <translation>Сделать позже</translation>
    </message>
    <message>
        <source>Change server</source>
        <translation>Сменить сервер</translation>
    </message>
    <message>
        <source>Brevano service unreachable</source>
        <translation>Сервис Brevano недоступен</translation>
    </message>
    <message>
        <source>The Brevano service cannot be reached at the moment. Your game goes on over its direct connection, and Brevano optimizes it again as soon as the service answers.</source>
        <translation>Сервис Brevano сейчас недоступен. Игра продолжается через прямое подключение, и Brevano снова ускорит её, как только сервис ответит.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
</context>
<context>
    <name>ModalSupportCenter</name>
    <message>
        <source>You can copy error message below and contact our support team</source>
        <translation>Скопируйте сообщение об ошибке ниже и обратитесь в нашу поддержку</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Сообщение об ошибке:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Our support channels</source>
        <translation>Наши каналы поддержки</translation>
    </message>
    <message>
        <source>Discord : %1</source>
        <translation>Discord: %1</translation>
    </message>
    <message>
        <source>Site : %1</source>
        <translation>Сайт: %1</translation>
    </message>
    <message>
        <source>Email : %1</source>
        <translation>Email: %1</translation>
    </message>
    <message>
        <source>Ok, close</source>
        <translation>Ок, закрыть</translation>
    </message>
</context>
<context>
    <name>ModalWhatsTheDifference</name>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>В чём разница?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>Сообщество</translation>
    </message>
</context>
<context>
    <name>Mtr</name>
    <message>
        <source>No route to the test server</source>
        <translation>Нет маршрута до тестового сервера</translation>
    </message>
</context>
<context>
    <name>MtrEmptyState</name>
    <message>
        <source>No MTR test run yet</source>
        <translation>Тест MTR ещё не запускался</translation>
    </message>
    <message>
        <source>This feature shows the path your packets are sent through the network.</source>
        <translation>Эта функция показывает путь, по которому ваши пакеты проходят через сеть.</translation>
    </message>
    <message>
        <source>Running MTR test</source>
        <translation>Выполняется тест MTR</translation>
    </message>
    <message>
        <source>Analyzing network hops...</source>
        <translation>Анализ сетевых узлов...</translation>
    </message>
</context>
<context>
    <name>MultiInternet</name>
    <message>
        <source>Multi Internet</source>
        <translation>Multi Internet</translation>
    </message>
    <message>
        <source>Network priorities changed</source>
        <translation>Приоритеты сетей изменены</translation>
    </message>
    <message>
        <source>Your internet will briefly disconnect for the changes to take effect.</source>
        <translation>Чтобы изменения вступили в силу, интернет ненадолго отключится.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>I’ll do it later</source>
        <translation>Сделаю позже</translation>
    </message>
    <message>
        <source>Yes, restart connections</source>
        <translation>Да, перезапустить подключения</translation>
    </message>
    <message>
        <source>Networks refreshed</source>
        <translation>Сети обновлены</translation>
    </message>
    <message>
        <source>All available networks for Multi Internet have been listed.</source>
        <translation>Показаны все сети, доступные для Multi Internet.</translation>
    </message>
    <message>
        <source>This feature is blocked on your system</source>
        <translation>Эта функция заблокирована в вашей системе</translation>
    </message>
    <message>
        <source>Brevano couldn&apos;t access the system resources needed to run it.</source>
        <translation>Brevano не удалось получить доступ к системным ресурсам, необходимым для её работы.</translation>
    </message>
    <message>
        <source>Want to know what might be causing this? &lt;a href=&apos;#&apos;&gt;See possible solutions&lt;/a&gt;</source>
        <translation>Хотите узнать, в чём может быть причина? &lt;a href=&apos;#&apos;&gt;Возможные решения&lt;/a&gt;</translation>
    </message>
    <message>
        <source>The new priorities are already set: if you choose not to restart now, they take effect as your connections reconnect.</source>
        <translation>Новые приоритеты уже установлены: если не перезагружаться сейчас, они вступят в силу при переподключении.</translation>
    </message>
    <message>
        <source>Multi Internet off for now</source>
        <translation>Multi Internet выключен на время</translation>
    </message>
    <message>
        <source>The setting could not be saved, so Multi Internet will be on again the next time Brevano starts.</source>
        <translation>Не удалось сохранить настройку, поэтому при следующем запуске Brevano Multi Internet снова будет включён.</translation>
    </message>
    <message>
        <source>Network choice not saved</source>
        <translation>Выбор сетей не сохранён</translation>
    </message>
    <message>
        <source>The choice could not be saved, so Multi Internet keeps the networks it had. Please try again.</source>
        <translation>Не удалось сохранить выбор, поэтому Multi Internet использует прежние сети. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Multi Internet not turned on</source>
        <translation>Multi Internet не включён</translation>
    </message>
    <message>
        <source>The switch could not be saved, so Multi Internet stays off. Please try again.</source>
        <translation>Не удалось сохранить включение, поэтому Multi Internet остался выключенным. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>MultiInternetErrorModal</name>
    <message>
        <source>Why is this feature unavailable?</source>
        <translation>Почему эта функция недоступна?</translation>
    </message>
    <message>
        <source>Something on your system is preventing Brevano from running it.</source>
        <translation>Что-то в вашей системе мешает Brevano её запустить.</translation>
    </message>
    <message>
        <source>Possible causes:</source>
        <translation>Возможные причины:</translation>
    </message>
    <message>
        <source>Missing administrator privilege during installation</source>
        <translation>При установке не было прав администратора</translation>
    </message>
    <message>
        <source>Bad driver installation, needs reinstall</source>
        <translation>Драйвер установлен с ошибкой, нужна переустановка</translation>
    </message>
    <message>
        <source>Recent Windows update</source>
        <translation>Недавнее обновление Windows</translation>
    </message>
    <message>
        <source>Driver not supported</source>
        <translation>Драйвер не поддерживается</translation>
    </message>
    <message>
        <source>What you can try:</source>
        <translation>Что можно попробовать:</translation>
    </message>
    <message>
        <source>Run Brevano as administrator and try again</source>
        <translation>Запустите Brevano от имени администратора и повторите попытку</translation>
    </message>
    <message>
        <source>Restart your PC and try again</source>
        <translation>Перезагрузите ПК и повторите попытку</translation>
    </message>
    <message>
        <source>Uninstall and do a clean Brevano installation</source>
        <translation>Удалите Brevano и выполните чистую установку</translation>
    </message>
    <message>
        <source>If the error persists, please</source>
        <translation>Если ошибка не исчезнет,</translation>
    </message>
    <message>
        <source>contact our support</source>
        <translation>обратитесь в поддержку</translation>
    </message>
</context>
<context>
    <name>MultiInternetHeader</name>
    <message>
        <source>Use more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Используйте несколько подключений одновременно, чтобы оптимизировать приложения и избежать прерываний в сеансах.</translation>
    </message>
    <message>
        <source>Refresh networks</source>
        <translation>Обновить сети</translation>
    </message>
    <message>
        <source>See if any new networks are available.</source>
        <translation>Проверьте, появились ли новые сети.</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Расширенные настройки</translation>
    </message>
</context>
<context>
    <name>MultiInternetInterfaces</name>
    <message>
        <source>Warning:</source>
        <translation>Внимание:</translation>
    </message>
    <message>
        <source>Multi Internet is currently inactive, </source>
        <translation>Multi Internet сейчас неактивен: </translation>
    </message>
    <message>
        <source>you need to have at least two network interfaces selected and with an active service.</source>
        <translation>нужно выбрать минимум два сетевых интерфейса с активным сервисом.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Brevano ON</source>
        <translation>Brevano ВКЛ</translation>
    </message>
    <message>
        <source>Brevano OFF</source>
        <translation>Brevano ВЫКЛ</translation>
    </message>
    <message>
        <source>No internet connection detected.</source>
        <translation>Интернет-подключение не обнаружено.</translation>
    </message>
    <message>
        <source>Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.</source>
        <translation>Проверьте подключение или обратитесь к интернет-провайдеру. Если интернет работает, свяжитесь с нашей поддержкой.</translation>
    </message>
    <message>
        <source>Direct connection</source>
        <translation>Прямое подключение</translation>
    </message>
</context>
<context>
    <name>NavbarSearch</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Нет результатов</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>Не удалось найти «%1».</translation>
    </message>
    <message>
        <source>Didn&apos;t find what you were looking for?</source>
        <translation>Не нашли то, что искали?</translation>
    </message>
    <message>
        <source>Request application</source>
        <translation>Запросить приложение</translation>
    </message>
</context>
<context>
    <name>NetworkInterfaceCard</name>
    <message>
        <source>Provider:</source>
        <translation>Провайдер:</translation>
    </message>
    <message>
        <source>Interface IPv4:</source>
        <translation>IPv4 интерфейса:</translation>
    </message>
    <message>
        <source>Public IPv4:</source>
        <translation>Публичный IPv4:</translation>
    </message>
    <message>
        <source>Public IPv6:</source>
        <translation>Публичный IPv6:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Start test</source>
        <translation>Начать тест</translation>
    </message>
</context>
<context>
    <name>NetworkInterfacesPopup</name>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>Primary network</source>
        <translation>Основная сеть</translation>
    </message>
    <message>
        <source>Secondary network</source>
        <translation>Вторичная сеть</translation>
    </message>
    <message>
        <source>Tertiary network</source>
        <translation>Третичная сеть</translation>
    </message>
    <message>
        <source>Priority %1</source>
        <translation>Приоритет %1</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
    <message>
        <source>Select a network interface</source>
        <translation>Выберите сетевой интерфейс</translation>
    </message>
    <message>
        <source>Unnamed interface</source>
        <translation>Интерфейс без имени</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Провайдер:</translation>
    </message>
    <message>
        <source>Interface IP:</source>
        <translation>IP интерфейса:</translation>
    </message>
    <message>
        <source>Public IP:</source>
        <translation>Публичный IP:</translation>
    </message>
    <message>
        <source>IPV6 IP:</source>
        <translation>IPv6:</translation>
    </message>
</context>
<context>
    <name>NetworkMapController</name>
    <message>
        <source>(Routes:</source>
        <translation>(Маршруты:</translation>
    </message>
    <message>
        <source>Could not discover network by using %1 because your ISP limits number of request.</source>
        <translation>Не удалось исследовать сеть с помощью %1: ваш провайдер ограничивает число запросов.</translation>
    </message>
    <message>
        <source>Change the method to %1 and try again?</source>
        <translation>Сменить метод на %1 и повторить попытку?</translation>
    </message>
</context>
<context>
    <name>News</name>
    <message>
        <source>View all posts</source>
        <translation>Все публикации</translation>
    </message>
    <message>
        <source>Check it out!</source>
        <translation>Посмотреть!</translation>
    </message>
    <message>
        <source>Stay in the loop</source>
        <translation>Будьте в курсе</translation>
    </message>
</context>
<context>
    <name>NotificationsComponent</name>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>There is a new message for you</source>
        <translation>У вас новое сообщение</translation>
    </message>
    <message>
        <source>%1 new %2</source>
        <translation>%1 нов. %2</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>сообщения</translation>
    </message>
    <message>
        <source>message</source>
        <translation>сообщение</translation>
    </message>
</context>
<context>
    <name>NpsCloseView</name>
    <message>
        <source>Close Brevano</source>
        <translation>Закрыть Brevano</translation>
    </message>
    <message>
        <source>%1/%2 characters</source>
        <translation>%1/%2 символов</translation>
    </message>
    <message>
        <source>Too long - Max %1 characters</source>
        <translation>Слишком длинно — макс. %1 символов</translation>
    </message>
</context>
<context>
    <name>OfflineAnimation</name>
    <message>
        <source>Oops! You&apos;re offline</source>
        <translation>Ой! Вы не в сети</translation>
    </message>
    <message>
        <source>We’ll reconnect automatically as soon as your internet is back.</source>
        <translation>Мы переподключимся автоматически, как только интернет снова заработает.</translation>
    </message>
</context>
<context>
    <name>OptimizationOptionsCard</name>
    <message>
        <source>Optimization options</source>
        <translation>Параметры оптимизации</translation>
    </message>
    <message>
        <source>Real-time optimization</source>
        <translation>Оптимизация в реальном времени</translation>
    </message>
    <message>
        <source>Monitors your network in real time and automatically
switches routes when a better path is detected.</source>
        <translation>Отслеживает сеть в реальном времени и автоматически
переключает маршруты, когда находит лучший путь.</translation>
    </message>
    <message>
        <source>Smart optimization</source>
        <translation>Умная оптимизация</translation>
    </message>
    <message>
        <source>Ignores routes with low performance potential, focusing
only on those that can truly improve your connection.
This makes optimization faster and more efficient.</source>
        <translation>Пропускает маршруты с низким потенциалом, сосредотачиваясь
только на тех, что действительно улучшат подключение.
Так оптимизация становится быстрее и эффективнее.</translation>
    </message>
    <message>
        <source>Use dual routes</source>
        <translation>Двойные маршруты</translation>
    </message>
    <message>
        <source>Your connection gains an extra bridge along the way,
allowing you to reach your destination faster and reduce
ping, but this additional hop may increase the chance
of packet loss.</source>
        <translation>Подключение получает дополнительный сервер Brevano на пути,
что помогает быстрее достичь цели и снизить
пинг, но этот дополнительный узел может повысить риск
потери пакетов.</translation>
    </message>
    <message>
        <source>Use dual routes enabled!</source>
        <translation>Двойные маршруты включены!</translation>
    </message>
    <message>
        <source>Configuration successfully enabled.</source>
        <translation>Настройка успешно включена.</translation>
    </message>
    <message>
        <source>Use dual routes disabled!</source>
        <translation>Двойные маршруты отключены!</translation>
    </message>
    <message>
        <source>Configuration successfully disabled.</source>
        <translation>Настройка успешно отключена.</translation>
    </message>
    <message>
        <source>Optimization accuracy level</source>
        <translation>Точность оптимизации</translation>
    </message>
    <message>
        <source>Higher precision optimization checks more paths
to lock in the best route but can take a bit longer.</source>
        <translation>Более точная оптимизация проверяет больше путей,
чтобы найти лучший маршрут, но может занять больше времени.</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Optimization accuracy level set as %1</source>
        <translation>Точность оптимизации: %1</translation>
    </message>
    <message>
        <source>Configuration successfully changed.</source>
        <translation>Настройка успешно изменена.</translation>
    </message>
    <message>
        <source>Route analysis protocol</source>
        <translation>Протокол анализа маршрутов</translation>
    </message>
    <message>
        <source>Network protocol</source>
        <translation>Сетевой протокол</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>ICMP</source>
        <translation>ICMP</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>UDP/TCP</source>
        <translation>UDP/TCP</translation>
    </message>
    <message>
        <source>IP version for route analysis</source>
        <translation>Версия IP для анализа маршрутов</translation>
    </message>
    <message>
        <source>IP version</source>
        <translation>Версия IP</translation>
    </message>
    <message>
        <source>IPv4</source>
        <translation>IPv4</translation>
    </message>
    <message>
        <source>IPv4/IPv6</source>
        <translation>IPv4/IPv6</translation>
    </message>
    <message>
        <source>Accuracy level not changed</source>
        <translation>Точность не изменена</translation>
    </message>
    <message>
        <source>The level could not be saved. Please try again.</source>
        <translation>Не удалось сохранить уровень. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Protocol not changed</source>
        <translation>Протокол не изменён</translation>
    </message>
    <message>
        <source>The protocol could not be saved. Please try again.</source>
        <translation>Не удалось сохранить протокол. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>IP version not changed</source>
        <translation>Версия IP не изменена</translation>
    </message>
    <message>
        <source>The IP version could not be saved. Please try again.</source>
        <translation>Не удалось сохранить версию IP. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>OptimizeButtonComponent</name>
    <message>
        <source>Ready to optimize?</source>
        <translation>Готовы к оптимизации?</translation>
    </message>
    <message>
        <source>Add a game or app and ensure the best connection route.</source>
        <translation>Добавьте игру или приложение, чтобы получить лучший маршрут подключения.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
</context>
<context>
    <name>OverlayHud</name>
    <message>
        <source>%1 FPS</source>
        <translation>%1 FPS</translation>
    </message>
    <message>
        <source>—— FPS</source>
        <translation>—— FPS</translation>
    </message>
    <message>
        <source>GPU %1%</source>
        <translation>GPU %1%</translation>
    </message>
    <message>
        <source>CPU %1%</source>
        <translation>CPU %1%</translation>
    </message>
</context>
<context>
    <name>PerformanceBoost</name>
    <message>
        <source>PC boost</source>
        <translation>Ускорение ПК</translation>
    </message>
    <message>
        <source>System tweaks</source>
        <translation>Настройки системы</translation>
    </message>
    <message>
        <source>RAM cleaner</source>
        <translation>Очистка RAM</translation>
    </message>
    <message>
        <source>DNS Optimizer</source>
        <translation>Оптимизатор DNS</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новое</translation>
    </message>
</context>
<context>
    <name>PerformanceBoostButtonsRow</name>
    <message>
        <source>System performance enhancements</source>
        <translation>Улучшение производительности системы</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>High performance</source>
        <translation>Высокая производительность</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свои настройки</translation>
    </message>
</context>
<context>
    <name>PingChart</name>
    <message>
        <source>Actual ping</source>
        <translation>Текущий пинг</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Средний пинг</translation>
    </message>
</context>
<context>
    <name>PingChartSummary</name>
    <message>
        <source>Avg.</source>
        <translation>Сред.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Задержка (мс)</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Время работы</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
</context>
<context>
    <name>PingConsoleCard</name>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>PingDetailsRttChart</name>
    <message>
        <source>Actual ping</source>
        <translation>Текущий пинг</translation>
    </message>
    <message>
        <source>Latency (ms)</source>
        <translation>Задержка (мс)</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
    <message>
        <source>Multi internet inactive</source>
        <translation>Multi Internet неактивен</translation>
    </message>
    <message>
        <source>Multi internet enabled</source>
        <translation>Multi Internet включён</translation>
    </message>
    <message>
        <source>Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.</source>
        <translation>Требуется внимание. Сервис активен только на одном интерфейсе, поэтому Multi Internet сейчас неактивен. Нужно 2 интерфейса или больше.</translation>
    </message>
    <message>
        <source>We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.</source>
        <translation>Мы используем несколько подключений одновременно, чтобы оптимизировать ваши приложения и избежать прерываний в сеансах.</translation>
    </message>
    <message>
        <source>Waiting for the first ping samples</source>
        <translation>Ожидание первых замеров пинга</translation>
    </message>
</context>
<context>
    <name>PingGameModal</name>
    <message>
        <source>Region ping test failed</source>
        <translation>Не удалось проверить пинг регионов</translation>
    </message>
    <message>
        <source>Region ping test completed</source>
        <translation>Проверка пинга регионов завершена</translation>
    </message>
    <message>
        <source>Searching ping for selected game regions</source>
        <translation>Измеряем пинг для выбранных регионов игры</translation>
    </message>
    <message>
        <source>It could be a network issue or a temporary error.</source>
        <translation>Возможно, это проблема сети или временная ошибка.</translation>
    </message>
    <message>
        <source>View region ping results.</source>
        <translation>Посмотрите результаты пинга по регионам.</translation>
    </message>
    <message>
        <source>This will only take a few seconds...</source>
        <translation>Это займёт всего несколько секунд...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Посмотреть результаты</translation>
    </message>
    <message>
        <source>Retry ping test</source>
        <translation>Повторить проверку пинга</translation>
    </message>
</context>
<context>
    <name>PingMonitoring</name>
    <message>
        <source>Run ping test for a game</source>
        <translation>Проверить пинг для игры</translation>
    </message>
    <message>
        <source>Choose a game to ping</source>
        <translation>Выберите игру для проверки пинга</translation>
    </message>
    <message>
        <source>Last average ping result</source>
        <translation>Последний средний пинг</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>No ping checked yet</source>
        <translation>Пинг ещё не проверялся</translation>
    </message>
    <message>
        <source>Verify the game&apos;s latency without Brevano. Data will appear here.</source>
        <translation>Проверьте задержку в игре без Brevano. Здесь появятся данные.</translation>
    </message>
    <message>
        <source>Want to test performance? &lt;a href=&quot;#&quot;&gt;Choose a game to ping&lt;/a&gt;</source>
        <translation>Хотите проверить производительность? &lt;a href=&quot;#&quot;&gt;Выберите игру для проверки пинга&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Ping over %1</source>
        <translation>Пинг через %1</translation>
    </message>
</context>
<context>
    <name>PingResultsSortPopup</name>
    <message>
        <source>Best servers</source>
        <translation>Лучшие серверы</translation>
    </message>
    <message>
        <source>Worst servers</source>
        <translation>Худшие серверы</translation>
    </message>
    <message>
        <source>Server region (A-Z)</source>
        <translation>Регион сервера (А–Я)</translation>
    </message>
    <message>
        <source>Server region (Z-A)</source>
        <translation>Регион сервера (Я–А)</translation>
    </message>
</context>
<context>
    <name>PingServerGroup</name>
    <message>
        <source>Server unresponsive</source>
        <translation>Сервер не отвечает</translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation>Не удалось подключиться</translation>
    </message>
</context>
<context>
    <name>PingTcpingTool</name>
    <message>
        <source>Loss</source>
        <translation>Потери</translation>
    </message>
    <message>
        <source>Result copied to clipboard.</source>
        <translation>Результат скопирован в буфер обмена.</translation>
    </message>
</context>
<context>
    <name>PopOverCSAT</name>
    <message>
        <source>Leave your comment here...</source>
        <translation>Оставьте комментарий...</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>Больше не показывать</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Please type your comment in the field.</source>
        <translation>Введите комментарий в поле.</translation>
    </message>
</context>
<context>
    <name>PreferencesCard</name>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Предпочтения</translation>
    </message>
    <message>
        <source>Language changed</source>
        <translation>Язык изменён</translation>
    </message>
    <message>
        <source>Max. (1440 x 810)</source>
        <translation>Макс. (1440 x 810)</translation>
    </message>
    <message>
        <source>Window Size changed</source>
        <translation>Размер окна изменён</translation>
    </message>
    <message>
        <source>The language could not be changed. Try again or contact support.</source>
        <translation>Не удалось сменить язык. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Window size not changed</source>
        <translation>Размер окна не изменён</translation>
    </message>
    <message>
        <source>The size could not be saved. Please try again.</source>
        <translation>Не удалось сохранить размер. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Min. (1080 x 607)</source>
        <translation>Мин. (1080 x 607)</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>My data</source>
        <translation>Мои данные</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>Интернет-провайдер</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Страна</translation>
    </message>
    <message>
        <source>My affiliate link</source>
        <translation>Моя партнёрская ссылка</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Link copied to clipboard</source>
        <translation>Ссылка скопирована в буфер обмена</translation>
    </message>
    <message>
        <source>Are you sure you want to log out? Your saved sign-in is removed from this computer, so you will need to sign in again.</source>
        <translation>Вы уверены, что хотите выйти? Сохранённые данные входа будут удалены с этого компьютера, и вам придётся войти снова.</translation>
    </message>
    <message>
        <source>More details</source>
        <translation>Подробнее</translation>
    </message>
</context>
<context>
    <name>PwdChangeRect</name>
    <message>
        <source>Reset your password</source>
        <translation>Сбросьте пароль</translation>
    </message>
    <message>
        <source>The password you received is temporary. We ask that you reset it now.</source>
        <translation>Полученный вами пароль временный. Пожалуйста, смените его сейчас.</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>Confirm new password</source>
        <translation>Подтвердите новый пароль</translation>
    </message>
    <message>
        <source>Your password must include:</source>
        <translation>Пароль должен содержать:</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Не менее 8 символов</translation>
    </message>
    <message>
        <source>At least a number</source>
        <translation>Хотя бы одну цифру</translation>
    </message>
    <message>
        <source>At least a symbol</source>
        <translation>Хотя бы один символ</translation>
    </message>
    <message>
        <source>At least a lowercase letter</source>
        <translation>Хотя бы одну строчную букву</translation>
    </message>
    <message>
        <source>At least an uppercase letter</source>
        <translation>Хотя бы одну заглавную букву</translation>
    </message>
    <message>
        <source>&lt;b&gt;Oops, something went wrong!&lt;/b&gt; Please try again, and if the issue persists, contact support.</source>
        <translation>&lt;b&gt;Ой, что-то пошло не так!&lt;/b&gt; Повторите попытку. Если проблема не исчезнет, обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Looking for updates... </source>
        <translation>Поиск обновлений... </translation>
    </message>
    <message>
        <source>Confirm and log in</source>
        <translation>Подтвердить и войти</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to rebind to hot key {%1, %2}, GLE=%3</source>
        <translation>Не удалось переназначить горячую клавишу {%1, %2}, GLE=%3</translation>
    </message>
    <message>
        <source>HotKey error</source>
        <translation>Ошибка горячей клавиши</translation>
    </message>
    <message>
        <source>All regions</source>
        <translation>Все регионы</translation>
    </message>
    <message>
        <source>Africa</source>
        <translation>Африка</translation>
    </message>
    <message>
        <source>Asia</source>
        <translation>Азия</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Северная Америка</translation>
    </message>
    <message>
        <source>South America</source>
        <translation>Южная Америка</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Европа</translation>
    </message>
    <message>
        <source>Oceania</source>
        <translation>Океания</translation>
    </message>
</context>
<context>
    <name>RAMInfoCard</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>Используется</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Доступно</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
</context>
<context>
    <name>RamCleanerErrorModal</name>
    <message>
        <source>Why is this feature unavailable?</source>
        <translation>Почему эта функция недоступна?</translation>
    </message>
    <message>
        <source>Something on your system is preventing Brevano from running it.</source>
        <translation>Что-то в вашей системе мешает Brevano её запустить.</translation>
    </message>
    <message>
        <source>Possible causes:</source>
        <translation>Возможные причины:</translation>
    </message>
    <message>
        <source>Missing administrator privilegies</source>
        <translation>Нет прав администратора</translation>
    </message>
    <message>
        <source>Recent Windows update</source>
        <translation>Недавнее обновление Windows</translation>
    </message>
    <message>
        <source>Antivirus, firewall, or other security software blocking access</source>
        <translation>Доступ блокирует антивирус, брандмауэр или другое защитное ПО</translation>
    </message>
    <message>
        <source>What you can try:</source>
        <translation>Что можно попробовать:</translation>
    </message>
    <message>
        <source>Run Brevano as administrator</source>
        <translation>Запустите Brevano от имени администратора</translation>
    </message>
    <message>
        <source>Restart your PC</source>
        <translation>Перезагрузите ПК</translation>
    </message>
    <message>
        <source>Check your antivirus and firewall settings</source>
        <translation>Проверьте настройки антивируса и брандмауэра</translation>
    </message>
</context>
<context>
    <name>RamCleanerTab</name>
    <message>
        <source>Automatic cleanup turned on!</source>
        <translation>Автоочистка включена!</translation>
    </message>
    <message>
        <source>Your device will now be cleaned automatically.</source>
        <translation>Теперь устройство будет очищаться автоматически.</translation>
    </message>
    <message>
        <source>Automatic cleanup turned off!</source>
        <translation>Автоочистка отключена!</translation>
    </message>
    <message>
        <source>Automatic cleanups will no longer run.</source>
        <translation>Автоматическая очистка больше не будет выполняться.</translation>
    </message>
    <message>
        <source>Routine updated!</source>
        <translation>Расписание обновлено!</translation>
    </message>
    <message>
        <source>The automatic cleanup settings have been updated.</source>
        <translation>Настройки автоочистки обновлены.</translation>
    </message>
    <message>
        <source>This feature is blocked on your system</source>
        <translation>Эта функция заблокирована в вашей системе</translation>
    </message>
    <message>
        <source>Brevano couldn&apos;t access the system resources needed to run it.</source>
        <translation>Brevano не удалось получить доступ к системным ресурсам, необходимым для её работы.</translation>
    </message>
    <message>
        <source>Want to know what might be causing this? &lt;a href=&apos;#&apos;&gt;See possible solutions&lt;/a&gt;</source>
        <translation>Хотите узнать, в чём может быть причина? &lt;a href=&apos;#&apos;&gt;Возможные решения&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Routine</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Automate cleanups</source>
        <translation>Автоматическая очистка</translation>
    </message>
    <message>
        <source>Automatically runs RAM cleanup based on the selected trigger and frequency.</source>
        <translation>Автоматически очищает RAM по выбранному условию и с выбранной частотой.</translation>
    </message>
    <message>
        <source>Run when:</source>
        <translation>Запускать, когда:</translation>
    </message>
    <message>
        <source>a game connection starts</source>
        <translation>начинается игровое подключение</translation>
    </message>
    <message>
        <source>status changes to &quot;Needs cleaning&quot;</source>
        <translation>статус меняется на «Нужна очистка»</translation>
    </message>
    <message>
        <source>Once per hour</source>
        <translation>Раз в час</translation>
    </message>
    <message>
        <source>Once every 6 hours</source>
        <translation>Раз в 6 часов</translation>
    </message>
    <message>
        <source>Once every 12 hours</source>
        <translation>Раз в 12 часов</translation>
    </message>
    <message>
        <source>Once every 24 hours</source>
        <translation>Раз в 24 часа</translation>
    </message>
    <message>
        <source>The cleanup process is quick, but &lt;b&gt;your system may briefly slow down&lt;/b&gt; while it runs.</source>
        <translation>Очистка проходит быстро, но &lt;b&gt;система может ненадолго замедлиться&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Allow list</source>
        <translation>Список исключений</translation>
    </message>
    <message>
        <source>Don&apos;t clean these apps</source>
        <translation>Не очищать эти приложения</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>Добавить приложение</translation>
    </message>
    <message>
        <source>No exceptions added</source>
        <translation>Исключения не добавлены</translation>
    </message>
    <message>
        <source>Keep your essential apps untouched</source>
        <translation>Важные приложения останутся нетронутыми</translation>
    </message>
    <message>
        <source>Prefer not to clean a specific app? &lt;a href=&apos;#&apos;&gt;Add app&lt;/a&gt;</source>
        <translation>Не хотите очищать какое-то приложение? &lt;a href=&apos;#&apos;&gt;Добавить приложение&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Приложение</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Локальное</translation>
    </message>
    <message>
        <source>Routine not saved</source>
        <translation>Расписание не сохранено</translation>
    </message>
    <message>
        <source>The automatic cleanup settings could not be saved. Please try again.</source>
        <translation>Не удалось сохранить настройки автоматической очистки. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>RamStatusCard</name>
    <message>
        <source>RAM cleaner</source>
        <translation>Очистка RAM</translation>
    </message>
    <message>
        <source>Boost system performance by clearing unnecessary memory.&lt;br&gt;Useful after extended use or when multiple apps are running.</source>
        <translation>Повысьте производительность системы, освободив ненужную память.&lt;br&gt;Полезно после долгой работы или при запуске нескольких приложений.</translation>
    </message>
    <message>
        <source>Needs cleaning</source>
        <translation>Нужна очистка</translation>
    </message>
    <message>
        <source>Last cleanup on %1</source>
        <translation>Последняя очистка: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Занято</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Свободно</translation>
    </message>
    <message>
        <source>%1 GB total</source>
        <translation>Всего %1 ГБ</translation>
    </message>
</context>
<context>
    <name>RealTimeLatencyChart</name>
    <message>
        <source>Latency chart</source>
        <translation>График задержки</translation>
    </message>
</context>
<context>
    <name>RealTimeMonitoringTab</name>
    <message>
        <source>Internet</source>
        <translation>Интернет</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Шлюз</translation>
    </message>
    <message>
        <source>Amazon AWS</source>
        <translation>Amazon AWS</translation>
    </message>
    <message>
        <source>Monitor your internet service</source>
        <translation>Отслеживайте работу интернета</translation>
    </message>
    <message>
        <source>IP address </source>
        <translation>IP-адрес </translation>
    </message>
    <message>
        <source>View logs</source>
        <translation>Журналы</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 мин</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 мин</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 мин</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>RealTimeOffStatePanel</name>
    <message>
        <source>Click to turn on Real-time Monitoring</source>
        <translation>Нажмите, чтобы включить мониторинг в реальном времени</translation>
    </message>
    <message>
        <source>See your connection quality live and detect issues instantly.</source>
        <translation>Следите за качеством подключения в реальном времени и сразу замечайте проблемы.</translation>
    </message>
</context>
<context>
    <name>RecaptchaFlow</name>
    <message>
        <source>Unable to start local server</source>
        <translation>Не удаётся запустить локальный сервер</translation>
    </message>
</context>
<context>
    <name>RecaptchaModalWebView</name>
    <message>
        <source>The security check is open in your web browser.</source>
        <translation>Проверка безопасности открыта в браузере.</translation>
    </message>
    <message>
        <source>Complete it there; the sign-in continues by itself.</source>
        <translation>Пройдите её там — вход продолжится автоматически.</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Please wait a moment.</source>
        <translation>Подождите немного.</translation>
    </message>
    <message>
        <source>The page could not be loaded.</source>
        <translation>Не удалось загрузить страницу.</translation>
    </message>
    <message>
        <source>Please check your internet connection and try again.</source>
        <translation>Проверьте интернет-подключение и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>RegionSelection</name>
    <message>
        <source>Automatic server selection</source>
        <translation>Автоматический выбор сервера</translation>
    </message>
    <message>
        <source>Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the game region, either globally or continentally.</source>
        <translation>Brevano динамически выбирает самые эффективные маршруты для подключения, оптимизируя его по региону игры — глобально или в пределах континента.</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability without needing to know the game server location.</source>
        <translation>Для снижения задержки и большей стабильности без необходимости знать, где находится игровой сервер.</translation>
    </message>
    <message>
        <source>Manual server selection</source>
        <translation>Ручной выбор сервера</translation>
    </message>
    <message>
        <source>You select the Brevano server closest to the game server to optimize your connection and potentially reduce latency.</source>
        <translation>Вы выбираете сервер Brevano, ближайший к игровому серверу, чтобы оптимизировать подключение и, возможно, снизить задержку.</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability, or to force a specific region by selecting a nearby server.</source>
        <translation>Для снижения задержки и большей стабильности или чтобы принудительно выбрать регион через ближайший сервер.</translation>
    </message>
    <message>
        <source>Community server selection</source>
        <translation>Выбор сервера сообщества</translation>
    </message>
    <message>
        <source>Brevano dynamically selects the most efficient routes for your connection, optimizing it based on the Community server region.</source>
        <translation>Brevano динамически выбирает самые эффективные маршруты для подключения, оптимизируя его по региону сервера сообщества.</translation>
    </message>
    <message>
        <source>For reduced latency and improved stability when connecting to a Community server.</source>
        <translation>Для снижения задержки и большей стабильности при подключении к серверу сообщества.</translation>
    </message>
    <message>
        <source>Select a route for %1</source>
        <translation>Выберите маршрут для %1</translation>
    </message>
    <message>
        <source>Choose the region you&apos;re going to play, and we will find our closest server.</source>
        <translation>Выберите регион, в котором будете играть, и мы найдём ближайший наш сервер.</translation>
    </message>
    <message>
        <source>Select one of our servers close to the server you&apos;re going to play.</source>
        <translation>Выберите один из наших серверов рядом с сервером, на котором будете играть.</translation>
    </message>
    <message>
        <source>Select one of those listed community servers that you want to connect.</source>
        <translation>Выберите сервер сообщества из списка, к которому хотите подключиться.</translation>
    </message>
    <message>
        <source>Find out more </source>
        <translation>Подробнее </translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>When to use it?</source>
        <translation>Когда использовать?</translation>
    </message>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>В чём разница?</translation>
    </message>
</context>
<context>
    <name>RegionSelectionFaq</name>
    <message>
        <source>What&apos;s the difference?</source>
        <translation>В чём разница?</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>Сообщество</translation>
    </message>
</context>
<context>
    <name>RegionSelectionPanels</name>
    <message>
        <source>&lt;b&gt;Attention.&lt;/b&gt; To guarantee stability and reduce latency when manually selecting, you must choose the Brevano server closest to the game server, otherwise the service may lose efficiency.</source>
        <translation>&lt;b&gt;Внимание.&lt;/b&gt; Чтобы обеспечить стабильность и снизить задержку при ручном выборе, выберите сервер Brevano, ближайший к игровому серверу, иначе эффективность сервиса может снизиться.</translation>
    </message>
</context>
<context>
    <name>RequestGamePopup</name>
    <message>
        <source>Request a new game/app</source>
        <translation>Запросить новую игру/приложение</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Официальный</translation>
    </message>
    <message>
        <source>Private server</source>
        <translation>Частный сервер</translation>
    </message>
    <message>
        <source>Insert info</source>
        <translation>Введите данные</translation>
    </message>
    <message>
        <source>Official name *</source>
        <translation>Официальное название *</translation>
    </message>
    <message>
        <source>Please enter a valid official name</source>
        <translation>Введите корректное официальное название</translation>
    </message>
    <message>
        <source>Private server name *</source>
        <translation>Название частного сервера *</translation>
    </message>
    <message>
        <source>Please enter a valid server name</source>
        <translation>Введите корректное название сервера</translation>
    </message>
    <message>
        <source>Private server website *</source>
        <translation>Сайт частного сервера *</translation>
    </message>
    <message>
        <source>Official website *</source>
        <translation>Официальный сайт *</translation>
    </message>
    <message>
        <source>Please enter the complete URL, including http:// or https://</source>
        <translation>Введите полный URL, включая http:// или https://</translation>
    </message>
    <message>
        <source>Regional block</source>
        <translation>Региональная блокировка</translation>
    </message>
    <message>
        <source> Can’t access the game because of your location? That’s a regional block.&lt;br&gt;Check this if access is restricted by region.&lt;br&gt;You can add more info below (e.g. Japan only)</source>
        <translation> Не можете зайти в игру из-за своего местоположения? Это региональная блокировка.&lt;br&gt;Отметьте, если доступ ограничен по региону.&lt;br&gt;Ниже можно добавить подробности (например, только Япония)</translation>
    </message>
    <message>
        <source>Enter additional info (Optional)</source>
        <translation>Дополнительная информация (необязательно)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Processing request</source>
        <translation>Обработка запроса</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Запросить</translation>
    </message>
    <message>
        <source>Pick a running process to continue.</source>
        <translation>Выберите запущенный процесс, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Fill in all required fields to continue</source>
        <translation>Заполните все обязательные поля, чтобы продолжить</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Unable to send the request. Please try again or contact support.</source>
        <translation>Не удалось отправить запрос. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
</context>
<context>
    <name>RequestGameProcessSection</name>
    <message>
        <source>Pick a running process (.exe)</source>
        <translation>Выберите запущенный процесс (.exe)</translation>
    </message>
    <message>
        <source>Help us identify the game/app</source>
        <translation>Помогите нам определить игру/приложение</translation>
    </message>
    <message>
        <source>Keep the game/app open so that it appears in the selection list.</source>
        <translation>Не закрывайте игру/приложение, чтобы оно появилось в списке.</translation>
    </message>
    <message>
        <source>I don&apos;t have it installed on my device</source>
        <translation>Не установлено на моём устройстве</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>The names of the programs you tick and their connections are sent with the request.</source>
        <translation>Названия отмеченных программ и их подключения отправляются вместе с запросом.</translation>
    </message>
</context>
<context>
    <name>ResultsHeaderContent</name>
    <message>
        <source>Last result</source>
        <translation>Последний результат</translation>
    </message>
    <message>
        <source>Result from history</source>
        <translation>Результат из истории</translation>
    </message>
    <message>
        <source>Internet Interface</source>
        <translation>Интернет-интерфейс</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>Интернет-провайдер</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>User location</source>
        <translation>Местоположение</translation>
    </message>
    <message>
        <source>Show the last result</source>
        <translation>Показать последний результат</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Download</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>The speed at which you receive data from the internet, like when downloading files or streaming videos. The higher the speed, the faster you can access online content.</source>
        <translation>Скорость получения данных из интернета, например при загрузке файлов или просмотре видео. Чем выше скорость, тем быстрее открывается онлайн-контент.</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отдача</translation>
    </message>
    <message>
        <source>The speed at which you send data to the internet, such as uploading files or streaming live videos. A higher upload speed means faster uploads.</source>
        <translation>Скорость отправки данных в интернет, например при выгрузке файлов или прямых трансляциях. Чем выше скорость отдачи, тем быстрее выгрузка.</translation>
    </message>
</context>
<context>
    <name>RouteComponent</name>
    <message>
        <source>In use</source>
        <translation>Используется</translation>
    </message>
</context>
<context>
    <name>RouteDetails</name>
    <message>
        <source>Brevano server</source>
        <translation>Сервер Brevano</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Отправлено</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Получено</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Джиттер</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Средний пинг</translation>
    </message>
    <message>
        <source>Last ping</source>
        <translation>Последний пинг</translation>
    </message>
    <message>
        <source>Packet loss</source>
        <translation>Потеря пакетов</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>Network interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Мин. пинг</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Макс. пинг</translation>
    </message>
</context>
<context>
    <name>RoutesDetailsModel</name>
    <message>
        <source>Lost</source>
        <translation>Потеряно</translation>
    </message>
    <message>
        <source>Established</source>
        <translation>Установлено</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
</context>
<context>
    <name>RttChart</name>
    <message>
        <source>Loss</source>
        <translation>Потери</translation>
    </message>
</context>
<context>
    <name>ScannerExportPicture</name>
    <message>
        <source>Connection diagnostic</source>
        <translation>Диагностика подключения</translation>
    </message>
    <message>
        <source>Network analyzer</source>
        <translation>Анализатор сети</translation>
    </message>
    <message>
        <source>Last result</source>
        <translation>Последний результат</translation>
    </message>
    <message>
        <source>Result from history</source>
        <translation>Результат из истории</translation>
    </message>
    <message>
        <source>Internet Interface</source>
        <translation>Интернет-интерфейс</translation>
    </message>
    <message>
        <source>Internet Provider</source>
        <translation>Интернет-провайдер</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>User location</source>
        <translation>Местоположение</translation>
    </message>
</context>
<context>
    <name>ScannerFinishModal</name>
    <message>
        <source>Share on social media.</source>
        <translation>Поделитесь в соцсетях.</translation>
    </message>
    <message>
        <source>SHOW IT OFF!</source>
        <translation>ПОХВАСТАЙТЕСЬ!</translation>
    </message>
    <message>
        <source>Great stats?</source>
        <translation>Отличные показатели?</translation>
    </message>
    <message>
        <source>Flex it!</source>
        <translation>Покажите их!</translation>
    </message>
    <message>
        <source>Connection issues?</source>
        <translation>Проблемы с подключением?</translation>
    </message>
    <message>
        <source>Let your friends know!</source>
        <translation>Расскажите друзьям!</translation>
    </message>
    <message>
        <source>Unstable gameplay?</source>
        <translation>Нестабильная игра?</translation>
    </message>
    <message>
        <source>Optimize with Brevano!</source>
        <translation>Оптимизируйте с Brevano!</translation>
    </message>
    <message>
        <source>Export result</source>
        <translation>Экспорт результата</translation>
    </message>
</context>
<context>
    <name>ScannerHistoryPopup</name>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Past scanner results</source>
        <translation>Прошлые результаты сканера</translation>
    </message>
    <message>
        <source>Grade %1</source>
        <translation>Оценка %1</translation>
    </message>
</context>
<context>
    <name>ScannerRunningModal</name>
    <message>
        <source>This scan has no steps to run.</source>
        <translation>В этом сканировании нет шагов.</translation>
    </message>
    <message>
        <source>Another test is still running. Please try again once it has ended.</source>
        <translation>Ещё выполняется другой тест. Повторите попытку, когда он завершится.</translation>
    </message>
    <message>
        <source>Finding the best test server…</source>
        <translation>Поиск лучшего тестового сервера…</translation>
    </message>
    <message>
        <source>Measuring latency without load…</source>
        <translation>Измерение задержки без нагрузки…</translation>
    </message>
    <message>
        <source>Measuring download speed…</source>
        <translation>Измерение скорости загрузки…</translation>
    </message>
    <message>
        <source>Measuring upload speed…</source>
        <translation>Измерение скорости отдачи…</translation>
    </message>
    <message>
        <source>Preparing the scan…</source>
        <translation>Подготовка сканирования…</translation>
    </message>
    <message>
        <source>Scanning your connection</source>
        <translation>Сканирование подключения</translation>
    </message>
    <message>
        <source>Scan completed</source>
        <translation>Сканирование завершено</translation>
    </message>
    <message>
        <source>Scan failed</source>
        <translation>Сканирование не удалось</translation>
    </message>
    <message>
        <source>Your results are ready.</source>
        <translation>Результаты готовы.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отдача</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Посмотреть результаты</translation>
    </message>
    <message>
        <source>The speed test ended without a result.</source>
        <translation>Тест скорости завершился без результата.</translation>
    </message>
</context>
<context>
    <name>ScannerTab</name>
    <message>
        <source>Export failed</source>
        <translation>Не удалось экспортировать</translation>
    </message>
    <message>
        <source>Choose a file on this computer to save the result to.</source>
        <translation>Выберите файл на этом компьютере для сохранения результата.</translation>
    </message>
    <message>
        <source>Export completed!</source>
        <translation>Экспорт завершён!</translation>
    </message>
    <message>
        <source>The scanner result could not be saved to %1.</source>
        <translation>Не удалось сохранить результат сканера в %1.</translation>
    </message>
    <message>
        <source>The scanner result could not be drawn.</source>
        <translation>Не удалось отрисовать результат сканера.</translation>
    </message>
    <message>
        <source>Connection diagnostic</source>
        <translation>Диагностика подключения</translation>
    </message>
    <message>
        <source>Scan your network to identify potential issues and analyze performance.</source>
        <translation>Просканируйте сеть, чтобы выявить возможные проблемы и оценить производительность.</translation>
    </message>
    <message>
        <source>Export Result</source>
        <translation>Экспорт результата</translation>
    </message>
    <message>
        <source>View history</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Run scanner</source>
        <translation>Запустить сканер</translation>
    </message>
    <message>
        <source>No scanner run yet</source>
        <translation>Сканер ещё не запускался</translation>
    </message>
    <message>
        <source>Run scanner to analyze your connection without Brevano. Data will appear.</source>
        <translation>Запустите сканер, чтобы проанализировать подключение без Brevano. Здесь появятся данные.</translation>
    </message>
    <message>
        <source>Ready to start? &lt;a href=&quot;#&quot;&gt;Run scanner&lt;/a&gt;</source>
        <translation>Готовы начать? &lt;a href=&quot;#&quot;&gt;Запустить сканер&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Connection scan</source>
        <translation>Сканирование подключения</translation>
    </message>
    <message>
        <source>A speed test is required to diagnose your network.</source>
        <translation>Для диагностики сети нужен тест скорости.</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Открыть папку</translation>
    </message>
</context>
<context>
    <name>Scripts</name>
    <message>
        <source>Game</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Браузер</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Голосовая связь</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>Лаунчер</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Стриминг</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Эмулятор</translation>
    </message>
</context>
<context>
    <name>ServersDropdown</name>
    <message>
        <source>REGIONS</source>
        <translation>РЕГИОНЫ</translation>
    </message>
    <message>
        <source>SERVERS</source>
        <translation>СЕРВЕРЫ</translation>
    </message>
    <message>
        <source>We could not find &quot;%1&quot;.</source>
        <translation>Не удалось найти «%1».</translation>
    </message>
    <message>
        <source>Update ping</source>
        <translation>Обновить пинг</translation>
    </message>
    <message>
        <source>(Recommended)</source>
        <translation>(Рекомендуется)</translation>
    </message>
    <message>
        <source>Search for a server</source>
        <translation>Найти сервер</translation>
    </message>
    <message>
        <source>Search for a region</source>
        <translation>Найти регион</translation>
    </message>
    <message>
        <source>RESULTS</source>
        <translation>РЕЗУЛЬТАТЫ</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Нет результатов</translation>
    </message>
    <message>
        <source>Not what you hoped for? &lt;a href=&quot;#&quot;&gt; Help Center &lt;/a&gt;</source>
        <translation>Не то, что ожидали? &lt;a href=&quot;#&quot;&gt;Центр помощи&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>Clear all</source>
        <translation>Очистить всё</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Auto detect</source>
        <translation>Автоопределение</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Please enter a valid interval in milliseconds.</source>
        <translation>Введите корректный интервал в миллисекундах.</translation>
    </message>
    <message>
        <source>Interval should be at least %1ms</source>
        <translation>Интервал должен быть не меньше %1ms</translation>
    </message>
    <message>
        <source>Interval should be lower than %1ms</source>
        <translation>Интервал должен быть меньше %1ms</translation>
    </message>
    <message>
        <source>Please enter a valid ping size in bytes.</source>
        <translation>Введите корректный размер пакета в байтах.</translation>
    </message>
    <message>
        <source>Ping size should be at least %1 B</source>
        <translation>Размер пакета должен быть не меньше %1 Б</translation>
    </message>
    <message>
        <source>Ping size should be lower than %1 B</source>
        <translation>Размер пакета должен быть меньше %1 Б</translation>
    </message>
    <message>
        <source>Please enter a port number.</source>
        <translation>Введите номер порта.</translation>
    </message>
    <message>
        <source>Port must be a number between %1 and %2.</source>
        <translation>Порт должен быть числом от %1 до %2.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Ping size</source>
        <translation>Размер пакета</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Custom port</source>
        <translation>Свой порт</translation>
    </message>
    <message>
        <source>Port number</source>
        <translation>Номер порта</translation>
    </message>
</context>
<context>
    <name>SettingsRealTimePopup</name>
    <message>
        <source>Settings updated!</source>
        <translation>Настройки обновлены!</translation>
    </message>
    <message>
        <source>Changes to protocol or hosts have been applied.</source>
        <translation>Изменения протокола или узлов применены.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>We couldn&apos;t apply your changes. Try again or contact support.</source>
        <translation>Не удалось применить изменения. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Configure protocol and hosts for measurements</source>
        <translation>Настройте протокол и узлы для измерений</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>Узел %1</translation>
    </message>
</context>
<context>
    <name>ShellEvents</name>
    <message>
        <source>No internet connection detected.</source>
        <translation>Интернет-подключение не обнаружено.</translation>
    </message>
    <message>
        <source>Help center</source>
        <translation>Центр помощи</translation>
    </message>
    <message>
        <source>Check your connection or contact your internet provider. If your internet is working, please reach out to our support team.</source>
        <translation>Проверьте подключение или обратитесь к интернет-провайдеру. Если интернет работает, свяжитесь с нашей поддержкой.</translation>
    </message>
    <message>
        <source>Could not discover network by using all available methods</source>
        <translation>Не удалось исследовать сеть ни одним из доступных методов</translation>
    </message>
    <message>
        <source>Get in touch</source>
        <translation>Связаться с нами</translation>
    </message>
    <message>
        <source>Brevano may work improperly. Please contact the support.</source>
        <translation>Brevano может работать некорректно. Обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Game requested!</source>
        <translation>Игра запрошена!</translation>
    </message>
    <message>
        <source>We&apos;ll take a look at your request soon.</source>
        <translation>Мы скоро рассмотрим ваш запрос.</translation>
    </message>
    <message>
        <source>Request limit reached</source>
        <translation>Достигнут лимит запросов</translation>
    </message>
    <message>
        <source>You&apos;ve hit the limit. Try again in 24 hours.</source>
        <translation>Вы достигли лимита. Повторите попытку через 24 часа.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Unable to send the request. Please try again or contact support.</source>
        <translation>Не удалось отправить запрос. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
</context>
<context>
    <name>ShellGuidedTour</name>
    <message>
        <source>Connect to the internet to start the guided tour.</source>
        <translation>Подключитесь к интернету, чтобы начать ознакомительный тур.</translation>
    </message>
    <message>
        <source>Welcome to Brevano</source>
        <translation>Добро пожаловать в Brevano</translation>
    </message>
    <message>
        <source>Get the lowest ping and zero packet loss in under 60 seconds.
Pick your game and we handle the rest.</source>
        <translation>Минимальный пинг и нулевая потеря пакетов меньше чем за 60 секунд.
Выберите игру, остальное мы сделаем сами.</translation>
    </message>
    <message>
        <source>Explore on my own</source>
        <translation>Разберусь сам</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>ShellShortcuts</name>
    <message>
        <source>Language changed to </source>
        <translation>Язык изменён на </translation>
    </message>
</context>
<context>
    <name>ShellSignIn</name>
    <message>
        <source>Route analysis did not finish</source>
        <translation>Анализ маршрутов не завершён</translation>
    </message>
    <message>
        <source>Routes will be analyzed again when you optimize a game.</source>
        <translation>Маршруты будут снова проанализированы, когда вы оптимизируете игру.</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>сообщения</translation>
    </message>
    <message>
        <source>message</source>
        <translation>сообщение</translation>
    </message>
    <message>
        <source>There is a new message for you</source>
        <translation>У вас новое сообщение</translation>
    </message>
    <message>
        <source>%1 new %2</source>
        <translation>%1 нов. %2</translation>
    </message>
</context>
<context>
    <name>ShellTray</name>
    <message>
        <source>Restore Window</source>
        <translation>Развернуть окно</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Programs</source>
        <translation>Программы</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Игры</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Браузеры</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Голосовая связь</translation>
    </message>
    <message>
        <source>Launcher</source>
        <translation>Лаунчеры</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>Стриминг</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Эмуляторы</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Home</source>
        <translation>Главная</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Подключения</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Библиотека</translation>
    </message>
    <message>
        <source>Community servers</source>
        <translation>Серверы сообщества</translation>
    </message>
    <message>
        <source>Network Analyzer</source>
        <translation>Анализатор сети</translation>
    </message>
    <message>
        <source>PC Boost</source>
        <translation>Ускорение ПК</translation>
    </message>
    <message>
        <source>Multi internet</source>
        <translation>Multi Internet</translation>
    </message>
    <message>
        <source>Traffic Shaper</source>
        <translation>Управление трафиком</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Центр помощи</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
</context>
<context>
    <name>SpeedCardContent</name>
    <message>
        <source>Data Used:</source>
        <translation>Использовано данных:</translation>
    </message>
    <message>
        <source>Average Ping:</source>
        <translation>Средний пинг:</translation>
    </message>
    <message>
        <source>Jitter:</source>
        <translation>Джиттер:</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Производительность</translation>
    </message>
</context>
<context>
    <name>Speedtest</name>
    <message>
        <source>Invalid speedtest configuration</source>
        <translation>Неверная конфигурация теста скорости</translation>
    </message>
    <message>
        <source>Could not retrieve the speedtest configuration</source>
        <translation>Не удалось получить конфигурацию теста скорости</translation>
    </message>
    <message>
        <source>No test servers could be retrieved</source>
        <translation>Не удалось получить тестовые серверы</translation>
    </message>
    <message>
        <source>Test servers did not respond</source>
        <translation>Тестовые серверы не ответили</translation>
    </message>
    <message>
        <source>Could not resolve the test server address</source>
        <translation>Не удалось определить адрес тестового сервера</translation>
    </message>
    <message>
        <source>No data transferred during the download test</source>
        <translation>Во время теста загрузки данные не передавались</translation>
    </message>
    <message>
        <source>The download pre-test failed</source>
        <translation>Предварительный тест загрузки не удался</translation>
    </message>
    <message>
        <source>No data transferred during the upload test</source>
        <translation>Во время теста отдачи данные не передавались</translation>
    </message>
    <message>
        <source>The upload pre-test failed</source>
        <translation>Предварительный тест отдачи не удался</translation>
    </message>
</context>
<context>
    <name>SsoFlow</name>
    <message>
        <source>Sign-in with %1 is not available</source>
        <translation>Вход через %1 недоступен</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Не удаётся запустить локальный сервер</translation>
    </message>
    <message>
        <source>Authentication successful. You may close this page and go back to the Brevano app</source>
        <translation>Аутентификация прошла успешно. Можете закрыть эту страницу и вернуться в приложение Brevano</translation>
    </message>
</context>
<context>
    <name>StatusTag</name>
    <message>
        <source>Optimized</source>
        <translation>Оптимизировано</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Доступно</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>SystemTweakCard</name>
    <message>
        <source>You will need to restart your computer</source>
        <translation>Потребуется перезагрузить компьютер</translation>
    </message>
    <message>
        <source>Feature unavailable</source>
        <translation>Функция недоступна</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Бета</translation>
    </message>
    <message>
        <source>Not recommended if...</source>
        <translation>Не рекомендуется, если...</translation>
    </message>
</context>
<context>
    <name>SystemTweaksTab</name>
    <message>
        <source>Reduce input lag</source>
        <translation>Снизить задержку ввода</translation>
    </message>
    <message>
        <source>Reduces the steps that delay the image from appearing on screen, improving the overall sense of smoothness and control.</source>
        <translation>Сокращает этапы, задерживающие вывод изображения на экран, и улучшает плавность и управляемость.</translation>
    </message>
    <message>
        <source>If you notice any negative impact, we recommend turning it off. This feature is in Beta and may behave differently depending on your setup.</source>
        <translation>Если вы играете на ноутбуке от батареи: более точный системный таймер, который задаёт функция, расходует больше энергии. Если заметите негативное влияние, рекомендуем отключить. Функция в бета-версии и может работать по-разному в зависимости от системы.</translation>
    </message>
    <message>
        <source>Reduce keyboard input time</source>
        <translation>Ускорить отклик клавиатуры</translation>
    </message>
    <message>
        <source>Decreases the key repeat interval through operating system settings.</source>
        <translation>Уменьшает интервал повтора клавиш через настройки операционной системы.</translation>
    </message>
    <message>
        <source>If you notice any negative impact, like the game acting as if you were pressing the same key twice, we recommend turning it off.</source>
        <translation>Если заметите негативное влияние, например игра будто регистрирует двойное нажатие клавиши, рекомендуем отключить.</translation>
    </message>
    <message>
        <source>Turn off Windows performance counters</source>
        <translation>Отключить счётчики производительности Windows</translation>
    </message>
    <message>
        <source>Disable Windows monitoring to free up CPU resources and improve game performance.</source>
        <translation>Отключает мониторинг Windows, чтобы освободить ресурсы CPU и повысить производительность в играх.</translation>
    </message>
    <message>
        <source>If you like seeing detailed system performance statistics while gaming or frequently adjusting your PC&apos;s performance, you might prefer to keep monitoring enabled.</source>
        <translation>Если вам нравится видеть подробную статистику системы во время игры или вы часто настраиваете производительность ПК, мониторинг лучше оставить включённым.</translation>
    </message>
    <message>
        <source>Maximum performance for games</source>
        <translation>Максимальная производительность в играх</translation>
    </message>
    <message>
        <source>Prioritizes processing for the game, minimizing the impact of other programs.</source>
        <translation>Отдаёт приоритет обработке игры, снижая влияние других программ.</translation>
    </message>
    <message>
        <source>If you already have a beast of a machine that runs everything on ultra, you might not even notice a difference. But who said you want to save energy, right?</source>
        <translation>Если у вас мощный ПК, который тянет всё на ультра, разницу можно даже не заметить. Но кто сказал, что вы хотите экономить энергию?</translation>
    </message>
    <message>
        <source>Minimum priority for background processes</source>
        <translation>Минимальный приоритет фоновых процессов</translation>
    </message>
    <message>
        <source>Lowers the priority of background services and frees up more resources for the game.</source>
        <translation>Понижает приоритет фоновых служб и освобождает больше ресурсов для игры.</translation>
    </message>
    <message>
        <source>If you often use heavy programs alongside the game (such as recording or streaming), enabling minimum priority may impact the performance of those other tasks.</source>
        <translation>Если вы часто запускаете тяжёлые программы вместе с игрой (например, запись или стриминг), минимальный приоритет может снизить их производительность.</translation>
    </message>
    <message>
        <source>Turn off Network power-saving</source>
        <translation>Отключить энергосбережение сети</translation>
    </message>
    <message>
        <source>Disables Network power-saving features to improve connection stability.</source>
        <translation>Отключает функции энергосбережения сети для более стабильного подключения.</translation>
    </message>
    <message>
        <source>If you&apos;re just browsing the web or watching streams, saving a bit of energy might be a good idea. But if your mission is to win, energy-saving mode could get in the way.</source>
        <translation>Если вы просто сидите в интернете или смотрите стримы, немного сэкономить энергию не помешает. Но если ваша цель — победа, энергосбережение может мешать.</translation>
    </message>
    <message>
        <source>Turn off Game Bar background recordings</source>
        <translation>Отключить фоновую запись Game Bar</translation>
    </message>
    <message>
        <source>Disables automatic recordings and captures to free up resources and improve FPS.</source>
        <translation>Отключает автоматическую запись и снимки, чтобы освободить ресурсы и повысить FPS.</translation>
    </message>
    <message>
        <source>If you enjoy automatically capturing your best plays and don&apos;t want to miss any epic clips, you might prefer to keep this feature enabled.</source>
        <translation>Если вам нравится автоматически сохранять лучшие моменты и не хочется пропустить эпичные клипы, эту функцию лучше оставить включённой.</translation>
    </message>
    <message>
        <source>Keep all cores active</source>
        <translation>Все ядра активны</translation>
    </message>
    <message>
        <source>Keeps all CPU cores active to ensure maximum performance.</source>
        <translation>Держит все ядра CPU активными для максимальной производительности.</translation>
    </message>
    <message>
        <source>If your goal is to save energy and you&apos;re playing something less demanding, you might not need all cores active all the time.</source>
        <translation>Если ваша цель — экономия энергии и вы играете во что-то нетребовательное, все ядра постоянно могут быть не нужны.</translation>
    </message>
    <message>
        <source>Turn off NTFS Last Access Time stamp</source>
        <translation>Отключить метку последнего доступа NTFS</translation>
    </message>
    <message>
        <source>Disables recent files logging to improve disk performance.</source>
        <translation>Отключает запись времени доступа к файлам для ускорения работы диска.</translation>
    </message>
    <message>
        <source>If you use your PC for work with many files and need the access history for organization or backup, it&apos;s better to keep this enabled.</source>
        <translation>Если вы работаете на ПК с большим количеством файлов и вам нужна история доступа для упорядочивания или резервного копирования, лучше оставить это включённым.</translation>
    </message>
    <message>
        <source>Turn off SuperFetch</source>
        <translation>Отключить SuperFetch</translation>
    </message>
    <message>
        <source>Disable SuperFetch to free up more RAM for the game.</source>
        <translation>Отключите SuperFetch, чтобы освободить больше RAM для игры.</translation>
    </message>
    <message>
        <source>If you frequently switch quickly between multiple programs and games, disabling this feature may cause them to load more slowly when not in use.</source>
        <translation>Если вы часто быстро переключаетесь между программами и играми, без этой функции они могут дольше загружаться.</translation>
    </message>
    <message>
        <source>Turn off Windows file indexing</source>
        <translation>Отключить индексирование файлов Windows</translation>
    </message>
    <message>
        <source>Disable Windows file indexing, freeing up the disk for other activities.</source>
        <translation>Отключите индексирование файлов Windows, чтобы освободить диск для других задач.</translation>
    </message>
    <message>
        <source>If you frequently use quick search to find files on your PC and rely on it for work or productivity, you might prefer to keep indexing enabled.</source>
        <translation>Если вы часто пользуетесь быстрым поиском файлов на ПК для работы, индексирование лучше оставить включённым.</translation>
    </message>
    <message>
        <source>Ultimate performance mode</source>
        <translation>Режим максимальной производительности</translation>
    </message>
    <message>
        <source>Enable Ultimate performance power plan.</source>
        <translation>Включает схему электропитания «Максимальная производительность».</translation>
    </message>
    <message>
        <source>If you&apos;re using a laptop unplugged or need to reduce energy consumption, this feature may significantly increase power usage, affecting battery life.</source>
        <translation>Если вы используете ноутбук без зарядки или хотите снизить энергопотребление, эта функция может заметно повысить расход энергии и сократить время работы от батареи.</translation>
    </message>
    <message>
        <source>Enable &quot;Turn off Network power-saving&quot;?</source>
        <translation>Включить «Отключить энергосбережение сети»?</translation>
    </message>
    <message>
        <source>Disable &quot;Turn off Network power-saving&quot;?</source>
        <translation>Выключить «Отключить энергосбережение сети»?</translation>
    </message>
    <message>
        <source>Yes, enable</source>
        <translation>Да, включить</translation>
    </message>
    <message>
        <source>Yes, disable</source>
        <translation>Да, выключить</translation>
    </message>
    <message>
        <source>Changing this setting will restart all network connections.</source>
        <translation>При изменении этого параметра все сетевые подключения будут перезапущены.</translation>
    </message>
    <message>
        <source>This may cause instability or even disconnect you from active matches. Do you want to continue?</source>
        <translation>Это может вызвать нестабильность или даже отключить вас от текущих матчей. Продолжить?</translation>
    </message>
    <message>
        <source>Overlay conflict</source>
        <translation>Конфликт с оверлеем</translation>
    </message>
    <message>
        <source>Continue anyway</source>
        <translation>Всё равно продолжить</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Attention — Before you enable High Performance</source>
        <translation>Внимание — перед включением высокой производительности</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes, enable High Performance</source>
        <translation>Да, включить высокую производительность</translation>
    </message>
    <message>
        <source>The &quot;in-game overlay&quot; is currently active. Enabling this feature turns off the counters it reads, so it may show no CPU readings.</source>
        <translation>Сейчас включён «внутриигровой оверлей». Эта функция отключает счётчики, которые он читает, поэтому данные CPU могут не отображаться.</translation>
    </message>
    <message>
        <source>This mode applies multiple system tweaks. It will restart your network and require a PC restart to finish applying all changes.</source>
        <translation>Этот режим применяет несколько системных настроек. Сеть будет перезапущена, а для завершения всех изменений потребуется перезагрузка ПК.</translation>
    </message>
</context>
<context>
    <name>ToggleSwitch</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ToolsInterfaceBar</name>
    <message>
        <source>Provider:</source>
        <translation>Провайдер:</translation>
    </message>
</context>
<context>
    <name>ToolsTab</name>
    <message>
        <source>Choose your test</source>
        <translation>Выберите тест</translation>
    </message>
    <message>
        <source>Server IP or domain</source>
        <translation>IP или домен сервера</translation>
    </message>
    <message>
        <source>Please enter a valid host.</source>
        <translation>Введите корректный узел.</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Ping count</source>
        <translation>Число запросов</translation>
    </message>
    <message>
        <source>Use 0 (continuous) or at least 4</source>
        <translation>0 (непрерывно) или не меньше 4</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Ping status</source>
        <translation>Статус Ping</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>No Ping test run yet</source>
        <translation>Тест Ping ещё не запускался</translation>
    </message>
    <message>
        <source>This tool verifies host reachability by sending packets and measures latency, packet loss, and jitter.</source>
        <translation>Этот инструмент проверяет доступность узла, отправляя пакеты, и измеряет задержку, потерю пакетов и джиттер.</translation>
    </message>
    <message>
        <source>Ready to start? &lt;a href=&apos;start&apos;&gt;Start test&lt;/a&gt;</source>
        <translation>Готовы начать? &lt;a href=&apos;start&apos;&gt;Начать тест&lt;/a&gt;</translation>
    </message>
    <message>
        <source>TCPing status</source>
        <translation>Статус TCPing</translation>
    </message>
    <message>
        <source>No TCPing test run yet</source>
        <translation>Тест TCPing ещё не запускался</translation>
    </message>
    <message>
        <source>This tool checks the availability of an address by verifying if a specific TCP port is open and accessible.</source>
        <translation>Этот инструмент проверяет доступность адреса, определяя, открыт ли нужный порт TCP.</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Настройки не сохранены</translation>
    </message>
    <message>
        <source>Settings not reset</source>
        <translation>Настройки не сброшены</translation>
    </message>
</context>
<context>
    <name>ToolsTabState</name>
    <message>
        <source>Primary network</source>
        <translation>Основная сеть</translation>
    </message>
    <message>
        <source>Secondary network</source>
        <translation>Вторичная сеть</translation>
    </message>
    <message>
        <source>MTR</source>
        <translation>MTR</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>TCPing</source>
        <translation>TCPing</translation>
    </message>
    <message>
        <source>Test completed!</source>
        <translation>Тест завершён!</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>The host is incorrect. Please check and try again.</source>
        <translation>Неверный узел. Проверьте и повторите попытку.</translation>
    </message>
    <message>
        <source>Please try again.</source>
        <translation>Повторите попытку.</translation>
    </message>
    <message>
        <source>Probing port %1 on %2…</source>
        <translation>Проверка порта %1 на %2…</translation>
    </message>
    <message>
        <source>Pinging %1…</source>
        <translation>Ping %1…</translation>
    </message>
    <message>
        <source> (continuous)</source>
        <translation> (непрерывно)</translation>
    </message>
    <message>
        <source>Press Stop to end the test.</source>
        <translation>Нажмите «Стоп», чтобы завершить тест.</translation>
    </message>
    <message>
        <source>TCPing stopped</source>
        <translation>TCPing остановлен</translation>
    </message>
    <message>
        <source>Ping stopped</source>
        <translation>Ping остановлен</translation>
    </message>
    <message>
        <source>Test was stopped before receiving any reply.</source>
        <translation>Тест остановлен до получения ответа.</translation>
    </message>
    <message>
        <source>Port %1 is unreachable!</source>
        <translation>Порт %1 недоступен!</translation>
    </message>
    <message>
        <source>Host %1 is unreachable!</source>
        <translation>Узел %1 недоступен!</translation>
    </message>
    <message>
        <source>All sent packets were lost!</source>
        <translation>Все отправленные пакеты потеряны!</translation>
    </message>
    <message>
        <source>Port %1 is open!</source>
        <translation>Порт %1 открыт!</translation>
    </message>
    <message>
        <source>Host %1 is reachable</source>
        <translation>Узел %1 доступен</translation>
    </message>
    <message>
        <source>All sent packets were received and there was no loss.</source>
        <translation>Все отправленные пакеты получены, потерь нет.</translation>
    </message>
    <message>
        <source>The port is open, but there was some packet loss during the test.</source>
        <translation>Порт открыт, но во время теста была потеря пакетов.</translation>
    </message>
    <message>
        <source>The host is reachable, but there was some packet loss during the test.</source>
        <translation>Узел доступен, но во время теста была потеря пакетов.</translation>
    </message>
    <message>
        <source>Pinging %1:
</source>
        <translation>Обмен пакетами с %1:
</translation>
    </message>
    <message>
        <source>Pinging %1 with %2 bytes of data:
</source>
        <translation>Обмен пакетами с %1 по %2 байт:
</translation>
    </message>
    <message>
        <source>Request timed out.
</source>
        <translation>Превышен интервал ожидания для запроса.
</translation>
    </message>
    <message>
        <source>Reply from %1:%2 time=%3ms
</source>
        <translation>Ответ от %1:%2 время=%3ms
</translation>
    </message>
    <message>
        <source>Reply from %1 bytes=%2 time=%3ms TTL=%4
</source>
        <translation>Ответ от %1 число байт=%2 время=%3ms TTL=%4
</translation>
    </message>
    <message>
        <source>
Ping statistics for %1:
</source>
        <translation>
Статистика Ping для %1:
</translation>
    </message>
    <message>
        <source>    Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss),
</source>
        <translation>    Пакетов: отправлено = %1, получено = %2, потеряно = %3 (%4% потерь),
</translation>
    </message>
    <message>
        <source>Approximate round trip times in milliseconds:
</source>
        <translation>Приблизительное время приёма-передачи в миллисекундах:
</translation>
    </message>
    <message>
        <source>    Minimum = %1ms, Maximum = %2ms, Average = %3ms</source>
        <translation>    Минимальное = %1ms, максимальное = %2ms, среднее = %3ms</translation>
    </message>
    <message>
        <source>Packets sent / received</source>
        <translation>Пакетов отправлено / получено</translation>
    </message>
    <message>
        <source>Packets lost</source>
        <translation>Пакетов потеряно</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Сбой</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Average ping</source>
        <translation>Средний пинг</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Мин. пинг</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Макс. пинг</translation>
    </message>
    <message>
        <source>Host not reachable here</source>
        <translation>Узел здесь недоступен</translation>
    </message>
    <message>
        <source>Pick another network interface or host.</source>
        <translation>Выберите другой сетевой интерфейс или узел.</translation>
    </message>
    <message>
        <source>Some settings could not be saved, so they keep their earlier values. Please try again.</source>
        <translation>Не удалось сохранить некоторые настройки, поэтому у них остались прежние значения. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>TrafficShaper</name>
    <message>
        <source>Traffic shaper</source>
        <translation>Управление трафиком</translation>
    </message>
    <message>
        <source>Limits speed for connections outside Brevano</source>
        <translation>Ограничивает скорость подключений вне Brevano</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>Умный режим</translation>
    </message>
    <message>
        <source>Smart mode enabled!</source>
        <translation>Умный режим включён!</translation>
    </message>
    <message>
        <source>Traffic will now dynamically adjust based on your bandwidth conditions.</source>
        <translation>Теперь трафик будет динамически подстраиваться под пропускную способность.</translation>
    </message>
    <message>
        <source>Smart mode disabled!</source>
        <translation>Умный режим отключён!</translation>
    </message>
    <message>
        <source>Traffic will no longer dynamically adjust based on your bandwidth conditions.</source>
        <translation>Трафик больше не будет динамически подстраиваться под пропускную способность.</translation>
    </message>
    <message>
        <source>Dynamically limits traffic based on your bandwidth usage, activating only when the proxy is slow.</source>
        <translation>Динамически ограничивает трафик в зависимости от использования канала и включается, только когда прокси работает медленно.</translation>
    </message>
    <message>
        <source>Reset priorities</source>
        <translation>Сбросить приоритеты</translation>
    </message>
    <message>
        <source>Bandwidth measurement</source>
        <translation>Измерение пропускной способности</translation>
    </message>
    <message>
        <source>A speed test is required to apply traffic prioritization to your network.</source>
        <translation>Чтобы применить приоритизацию трафика в вашей сети, нужен тест скорости.</translation>
    </message>
    <message>
        <source>Ok, start test</source>
        <translation>Ок, начать тест</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Reset priorities to default</source>
        <translation>Сбросить приоритеты по умолчанию</translation>
    </message>
    <message>
        <source>This will reset the priorities of all applications to the default (secondary priority). Your settings in &apos;my priorities&apos; will be removed.</source>
        <translation>Приоритеты всех приложений будут сброшены по умолчанию (вторичный приоритет). Ваши настройки в «Моих приоритетах» будут удалены.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Продолжить?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Yes, reset</source>
        <translation>Да, сбросить</translation>
    </message>
    <message>
        <source>Priorities reset to default!</source>
        <translation>Приоритеты сброшены по умолчанию!</translation>
    </message>
    <message>
        <source>Your preferences have been removed.</source>
        <translation>Ваши предпочтения удалены.</translation>
    </message>
    <message>
        <source>Priorities were not reset</source>
        <translation>Приоритеты не сброшены</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>Smart mode could not be changed. Try again or contact support.</source>
        <translation>Не удалось изменить умный режим. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Your preferences stay as they were. Try again or contact support.</source>
        <translation>Ваши предпочтения остались прежними. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
    <message>
        <source>Traffic shaper off for now</source>
        <translation>Управление трафиком выключено на время</translation>
    </message>
    <message>
        <source>The setting could not be saved, so the traffic shaper will be on again the next time Brevano starts.</source>
        <translation>Не удалось сохранить настройку, поэтому при следующем запуске Brevano управление трафиком снова будет включено.</translation>
    </message>
    <message>
        <source>Priorities partly reset</source>
        <translation>Приоритеты сброшены частично</translation>
    </message>
    <message>
        <source>Your preferences have been removed, but some applications keep their limits until Brevano restarts.</source>
        <translation>Ваши настройки удалены, но некоторые приложения сохранят свои ограничения до перезапуска Brevano.</translation>
    </message>
</context>
<context>
    <name>TrafficShaperCards</name>
    <message>
        <source>Bandwidth monitor</source>
        <translation>Монитор пропускной способности</translation>
    </message>
    <message>
        <source>Based on speed test on %1</source>
        <translation>По тесту скорости от %1</translation>
    </message>
    <message>
        <source>Manually set on %1</source>
        <translation>Задано вручную %1</translation>
    </message>
    <message>
        <source>Run speed test</source>
        <translation>Запустить тест скорости</translation>
    </message>
    <message>
        <source>Connection health</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Connection health status</source>
        <translation>Статус состояния подключения</translation>
    </message>
    <message>
        <source>1. Stable – Good connection with minor variations
2. Unstable – Noticeable fluctuations, may affect gameplay
</source>
        <translation>1. Стабильно — хорошее подключение с небольшими колебаниями
2. Нестабильно — заметные колебания, могут влиять на игру
</translation>
    </message>
</context>
<context>
    <name>TrafficShaperExceptionsPage</name>
    <message>
        <source>Traffic shaper exceptions</source>
        <translation>Исключения управления трафиком</translation>
    </message>
</context>
<context>
    <name>TrafficShaperInitialState</name>
    <message>
        <source>Traffic Shaper is not compatible with the “Dr.Web” software.</source>
        <translation>Управление трафиком несовместимо с ПО «Dr.Web».</translation>
    </message>
    <message>
        <source>To use this feature, you need to uninstall Dr.Web from your computer.&lt;br&gt; After removing it, restart your PC to use the Traffic Shaper.</source>
        <translation>Чтобы использовать эту функцию, удалите Dr.Web с компьютера.&lt;br&gt; После удаления перезагрузите ПК, чтобы пользоваться управлением трафиком.</translation>
    </message>
    <message>
        <source>Traffic Shaper is not supported in NDIS mode</source>
        <translation>Управление трафиком не поддерживается в режиме NDIS</translation>
    </message>
    <message>
        <source>Switch to WFP mode in &lt;a href=&quot;settings&quot;&gt;Packets redirection method&lt;/a&gt; in General Settings to use Traffic Shaper.</source>
        <translation>Чтобы использовать управление трафиком, переключитесь на WFP в разделе &lt;a href=&quot;settings&quot;&gt;Метод перенаправления пакетов&lt;/a&gt; в общих настройках.</translation>
    </message>
    <message>
        <source>Click to turn on Traffic Shaper</source>
        <translation>Нажмите, чтобы включить управление трафиком</translation>
    </message>
    <message>
        <source>Reduce congestion and improve stability.</source>
        <translation>Уменьшите перегрузку сети и повысьте стабильность.</translation>
    </message>
    <message>
        <source>Traffic Shaper not turned on</source>
        <translation>Управление трафиком не включено</translation>
    </message>
    <message>
        <source>The switch could not be saved, so the Traffic Shaper stays off. Please try again.</source>
        <translation>Не удалось сохранить включение, поэтому управление трафиком осталось выключенным. Попробуйте ещё раз.</translation>
    </message>
</context>
<context>
    <name>TrafficShaperLimitSlider</name>
    <message>
        <source>Limited to %1 Mbps</source>
        <translation>Ограничено до %1 Мбит/с</translation>
    </message>
</context>
<context>
    <name>TrafficShaperModel</name>
    <message>
        <source>Windows Process</source>
        <translation>Процесс Windows</translation>
    </message>
</context>
<context>
    <name>TrafficShaperOptimizedNote</name>
    <message>
        <source>Apps optimized by Brevano will appear here</source>
        <translation>Здесь появятся приложения, оптимизированные Brevano</translation>
    </message>
</context>
<context>
    <name>TrafficShaperPageState</name>
    <message>
        <source>Priority changed!</source>
        <translation>Приоритет изменён!</translation>
    </message>
    <message>
        <source>Your preferences have been saved.</source>
        <translation>Ваши предпочтения сохранены.</translation>
    </message>
    <message>
        <source>Something went wrong!</source>
        <translation>Что-то пошло не так!</translation>
    </message>
    <message>
        <source>The priority could not be changed. Try again or contact support.</source>
        <translation>Не удалось изменить приоритет. Повторите попытку или обратитесь в поддержку.</translation>
    </message>
</context>
<context>
    <name>TrafficShaperPrioritySelector</name>
    <message>
        <source>Primary</source>
        <translation>Основной</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Вторичный</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокирован</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessCard</name>
    <message>
        <source>Running processes</source>
        <translation>Запущенные процессы</translation>
    </message>
    <message>
        <source>My priorities (%1 blocked %2)</source>
        <translation>Мои приоритеты (заблокировано: %1 %2)</translation>
    </message>
    <message>
        <source>My priorities</source>
        <translation>Мои приоритеты</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>No apps with changed priorities yet</source>
        <translation>Пока нет приложений с изменённым приоритетом</translation>
    </message>
    <message>
        <source>When you change an app’s priority, the setting remains until the app is removed or set back to default.</source>
        <translation>Изменённый приоритет приложения сохраняется, пока приложение не удалят или не вернут значение по умолчанию.</translation>
    </message>
    <message>
        <source>No results found</source>
        <translation>Ничего не найдено</translation>
    </message>
    <message>
        <source>We couldn’t find any process matching your search.</source>
        <translation>Не удалось найти процессы по вашему запросу.</translation>
    </message>
    <message>
        <source>Try adjusting your search or check if the process is currently running.</source>
        <translation>Измените запрос или проверьте, запущен ли процесс.</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <translation>Исключения</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessList</name>
    <message>
        <source>Other apps</source>
        <translation>Другие приложения</translation>
    </message>
</context>
<context>
    <name>TrafficShaperProcessRow</name>
    <message>
        <source>Optimized</source>
        <translation>Оптимизировано</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Неактивно</translation>
    </message>
    <message>
        <source>Windows processes grouped in this row</source>
        <translation>Системные процессы Windows, собранные в этой строке</translation>
    </message>
</context>
<context>
    <name>TrafficShaperSortPopup</name>
    <message>
        <source>Priority (Default)</source>
        <translation>Приоритет (по умолчанию)</translation>
    </message>
    <message>
        <source>Application (A-Z)</source>
        <translation>Приложение (А–Я)</translation>
    </message>
    <message>
        <source>Application (Z-A)</source>
        <translation>Приложение (Я–А)</translation>
    </message>
    <message>
        <source>Download (High - Low)</source>
        <translation>Загрузка (по убыванию)</translation>
    </message>
    <message>
        <source>Download (Low - High)</source>
        <translation>Загрузка (по возрастанию)</translation>
    </message>
    <message>
        <source>Upload (High - Low)</source>
        <translation>Отдача (по убыванию)</translation>
    </message>
    <message>
        <source>Upload (Low - High)</source>
        <translation>Отдача (по возрастанию)</translation>
    </message>
</context>
<context>
    <name>TurnOffButton</name>
    <message>
        <source>Turn off</source>
        <translation>Отключить</translation>
    </message>
</context>
<context>
    <name>TwoFactorAuthRect</name>
    <message>
        <source>A code has been sent.</source>
        <translation>Код отправлен.</translation>
    </message>
    <message>
        <source>The verification code entered is incorrect. Please try again.</source>
        <translation>Введён неверный код подтверждения. Повторите попытку.</translation>
    </message>
    <message>
        <source>The verification code is invalid or has expired. Please try again.</source>
        <translation>Код подтверждения недействителен или истёк. Повторите попытку.</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again.</source>
        <translation>Что-то пошло не так. Повторите попытку.</translation>
    </message>
    <message>
        <source>A new code has been sent.</source>
        <translation>Новый код отправлен.</translation>
    </message>
    <message>
        <source>Please wait before requesting another code.</source>
        <translation>Подождите, прежде чем запрашивать новый код.</translation>
    </message>
    <message>
        <source>Failed to resend the code. Please try again.</source>
        <translation>Не удалось отправить код повторно. Повторите попытку.</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again. (Error: 2FA-RESEND-CHL-EXP)</source>
        <translation>Что-то пошло не так. Повторите попытку. (Ошибка: 2FA-RESEND-CHL-EXP)</translation>
    </message>
    <message>
        <source>Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)</source>
        <translation>Что-то пошло не так. Повторите попытку. (Ошибка: 2FA-RESEND-UNK)</translation>
    </message>
    <message>
        <source>Verify it&apos;s you</source>
        <translation>Подтвердите, что это вы</translation>
    </message>
    <message>
        <source>Please enter the 6-digit code sent to your email (%1)</source>
        <translation>Введите 6-значный код, отправленный на ваш email (%1)</translation>
    </message>
    <message>
        <source>Resend code (%1s)</source>
        <translation>Отправить код повторно (%1 с)</translation>
    </message>
    <message>
        <source>Resend code</source>
        <translation>Отправить код повторно</translation>
    </message>
    <message>
        <source>Verifying code...</source>
        <translation>Проверка кода...</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Please wait while a new code is sent.</source>
        <translation>Подождите, отправляем новый код.</translation>
    </message>
    <message>
        <source>Please fill out all fields.</source>
        <translation>Заполните все поля.</translation>
    </message>
    <message>
        <source>Don&apos;t have access to this email? &lt;font color=&apos;#EBECED&apos;&gt;&lt;a href=&apos;support&apos; style=&apos;text-decoration: underline; color: #EBECED;&apos;&gt; Talk with our Support&lt;/a&gt;&lt;/font&gt;</source>
        <translation>Нет доступа к этой почте? &lt;font color=&apos;#EBECED&apos;&gt;&lt;a href=&apos;support&apos; style=&apos;text-decoration: underline; color: #EBECED;&apos;&gt; Написать в поддержку&lt;/a&gt;&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <source>&lt;1 ms</source>
        <translation>&lt;1 мс</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>B</source>
        <translation>Б</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>ПБ</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/с</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 Mbps</source>
        <translation>%1 Мбит/с</translation>
    </message>
    <message>
        <source>%1 Gbps</source>
        <translation>%1 Гбит/с</translation>
    </message>
    <message>
        <source>Mbps</source>
        <translation>Мбит/с</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 МГц</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>WarningRoute</name>
    <message>
        <source>We don&apos;t recommend using only one route unless you have limited bandwidth. &lt;b&gt; Your game experience may suffer &lt;/b&gt;</source>
        <translation>Не рекомендуем использовать только один маршрут, если только пропускная способность не ограничена. &lt;b&gt; Это может ухудшить игровой опыт &lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>WinpkFilterThread</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Verify proxy rule file</source>
        <translation>Проверить файл правил прокси</translation>
    </message>
</context>
</TS>
