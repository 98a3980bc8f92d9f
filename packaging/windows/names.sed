# The installer's Russian names, put in place of their ASCII marks in ctprep.wxs; the Start
# menu's entry, a file name, has an 8.3 name beside its long one, as Windows Installer wants.
s/\tctprep-name\tProgram\t/\tCTPREP~1|Подготовка к ЦТ\tProgram\t/
s/ctprep-name/Подготовка к ЦТ/g
s/ctprep-summary/Тренажёр централизованного тестирования/g
