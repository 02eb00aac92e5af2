<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>gemino</name>
    <message>
        <source>Can&apos;t find file:Back.png.Aborting...</source>
        <translation>Nelze najít soubor back.png. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Can&apos;t find file:lo.png.Aborting...</source>
        <translation>Nelze najít soubor lo.png. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Can&apos;t find file:empty.png.Aborting...</source>
        <translation>Nelze najít soubor empty.png. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Some picture files are missing.Pls reinstall application.Aborting ...</source>
        <translation>Některé obrázky chybí. Přeinstalujte prosím hru. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Player 1: </source>
        <translation>Hráč 1: </translation>
    </message>
    <message>
        <source>Player 2: </source>
        <translation>Hráč 2: </translation>
    </message>
    <message>
        <source>Pairs: </source>
        <translation>Páry: </translation>
    </message>
    <message>
        <source>Moving: </source>
        <translation>Na tahu: </translation>
    </message>
    <message>
        <source>Moves: %d</source>
        <translation>Tahy: %d</translation>
    </message>
    <message>
        <source>Time:       %02d:%02d:%02d</source>
        <translation>Čas:        %02d:%02d:%02d</translation>
    </message>
    <message>
        <source>Gemino</source>
        <translation>Gemino</translation>
    </message>
    <message>
        <source>Game already in progress.Do you want restart the game ?</source>
        <translation>Hra právě probíhá. Chcete ji začít znovu?</translation>
    </message>
    <message>
        <source>Draw.Do you want play again ?</source>
        <translation>Remíza. Chcete hrát znovu?</translation>
    </message>
    <message>
        <source>%s wins.Do you want play again ?</source>
        <translation>%s vyhrává. Chcete hrát znovu?</translation>
    </message>
    <message>
        <source>Cars</source>
        <translation>Dopravní prostředky</translation>
    </message>
    <message>
        <source>Cartoon</source>
        <translation>Kreslené</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Vlajky</translation>
    </message>
    <message>
        <source>Erotic</source>
        <translation>Romantika</translation>
    </message>
    <message>
        <source> vstoupil do hry</source>
        <translation> vstupuje do hry.</translation>
    </message>
    <message>
        <source> vstoupil do hry.</source>
        <translation> vstupuje do hry.</translation>
    </message>
    <message>
        <source>Gemino server</source>
        <translation>Gemino – server</translation>
    </message>
    <message>
        <source>Gemino klient</source>
        <translation>Gemino – klient</translation>
    </message>
    <message>
        <source>Chyba pri ziskavani lokalniho jmena.</source>
        <translation>Chyba při získávání jména tohoto počítače.</translation>
    </message>
    <message>
        <source>Chyba pri ziskavani lokalni adresy.</source>
        <translation>Chyba při získávání adresy tohoto počítače.</translation>
    </message>
    <message>
        <source>Spojeni: Rozpojeno</source>
        <translation>Spojení: rozpojeno</translation>
    </message>
    <message>
        <source>Spojeni: Spojeno</source>
        <translation>Spojení: spojeno</translation>
    </message>
    <message>
        <source>Server ceka na spojeni</source>
        <translation>Server čeká na spojení</translation>
    </message>
    <message>
        <source>Client se zkousi pripojit.</source>
        <translation>Klient se zkouší připojit.</translation>
    </message>
    <message>
        <source>Nepovedlo se vytvorit socket</source>
        <translation>Nepovedlo se vytvořit socket</translation>
    </message>
    <message>
        <source>Chyba při napojení naslouchacího socketu k rozsahu adres.</source>
        <translation>Chyba při napojení naslouchacího socketu k rozsahu adres.</translation>
    </message>
    <message>
        <source>Chyba při pokusu o spojení se vzdálenou stanicí %s</source>
        <translation>Chyba při pokusu o spojení se vzdálenou stanicí %s</translation>
    </message>
    <message>
        <source>FD_ACCEPT obdrzeno</source>
        <translation>FD_ACCEPT obdrženo</translation>
    </message>
    <message>
        <source>Error:Klient je jiz pripojen</source>
        <translation>Chyba: klient je již připojen</translation>
    </message>
    <message>
        <source>FD_CLOSE obdrzeno</source>
        <translation>FD_CLOSE obdrženo</translation>
    </message>
    <message>
        <source>FD_CONNECT obdrzeno</source>
        <translation>FD_CONNECT obdrženo</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Připraveno</translation>
    </message>
    <message>
        <source>Gemino Version 0.1</source>
        <translation>Gemino verze 0.1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 gemino authors</source>
        <translation>Copyright (C) 2026 autoři hry Gemino</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>1 Player Game</source>
        <translation>Jeden hráč</translation>
    </message>
    <message>
        <source>2 Player Game</source>
        <translation>Dva hráči</translation>
    </message>
    <message>
        <source>Network Game</source>
        <translation>Hra po síti</translation>
    </message>
    <message>
        <source>Game Mode</source>
        <translation>Druh hry</translation>
    </message>
    <message>
        <source>Player1 Name:</source>
        <translation>Jméno hráče 1:</translation>
    </message>
    <message>
        <source>IP address of server:</source>
        <translation>IP adresa serveru:</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klient</translation>
    </message>
    <message>
        <source>Player2 Name:</source>
        <translation>Jméno hráče 2:</translation>
    </message>
    <message>
        <source>Set of cards:</source>
        <translation>Sada karet:</translation>
    </message>
    <message>
        <source>New Game...	Ctrl+N</source>
        <translation>Nová hra...	Ctrl+N</translation>
    </message>
    <message>
        <source>Exit	Alt+F4</source>
        <translation>Konec	Alt+F4</translation>
    </message>
    <message>
        <source>Chat...</source>
        <translation>Chat...</translation>
    </message>
    <message>
        <source>Show IP Address...</source>
        <translation>Zobrazit IP adresu...</translation>
    </message>
    <message>
        <source>&amp;About gemino...</source>
        <translation>&amp;O hře Gemino...</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Hra</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>gemino</source>
        <translation>Gemino</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Zkopírovat výběr do schránky
Kopírovat</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Vyjmout výběr do schránky
Vyjmout</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Vložit obsah schránky
Vložit</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Zobrazit informace o programu, číslo verze a autorská práva
O programu</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Ukončit hru; během rozehrané hry se nejdřív zeptá
Konec</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>About gemino</source>
        <translation>O hře Gemino</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nová hra</translation>
    </message>
    <message>
        <source>Zrusit</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Poslat</source>
        <translation>Poslat</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Spojení</translation>
    </message>
    <message>
        <source>Chat </source>
        <translation>Chat </translation>
    </message>
    <message>
        <source>Your IP address(es):</source>
        <translation>Vaše IP adresy:</translation>
    </message>
    <message>
        <source>gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.</source>
        <translation>gemino potřebuje grafické prostředí: není nastavena proměnná DISPLAY ani WAYLAND_DISPLAY.</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karty</translation>
    </message>
    <message>
        <source>Turn the card</source>
        <translation>Otočit kartu</translation>
    </message>
    <message>
        <source>Looked in the folder %1</source>
        <translation>Hledáno ve složce %1</translation>
    </message>
    <message>
        <source>Missing or unreadable files: %1</source>
        <translation>Chybějící nebo nečitelné soubory: %1</translation>
    </message>
    <message>
        <source>and %n more</source>
        <translation>a ještě %n</translation>
    </message>
    <message>
        <source>(the folder cannot be read)</source>
        <translation>(složku nelze přečíst)</translation>
    </message>
    <message>
        <source>Row %1, column %2</source>
        <translation>Řádek %1, sloupec %2</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>rubem nahoru</translation>
    </message>
    <message>
        <source>taken</source>
        <translation>odebraná</translation>
    </message>
    <message>
        <source>gemino logo</source>
        <translation>logo gemino</translation>
    </message>
    <message>
        <source>card %1</source>
        <translation>karta %1</translation>
    </message>
    <message>
        <source>The best results in %1 could not be read (%2). The file was set aside as %3 and the best results start anew.</source>
        <translation>Nejlepší výsledky v souboru %1 nelze přečíst (%2). Soubor byl odložen jako %3 a nejlepší výsledky se začínají zapisovat znovu.</translation>
    </message>
    <message>
        <source>The best results in %1 could not be read (%2) nor set aside. The file is left as it is, and this session&apos;s results will not be saved.</source>
        <translation>Nejlepší výsledky v souboru %1 nelze přečíst (%2) ani odložit. Soubor zůstává beze změny a výsledky z tohoto spuštění se neuloží.</translation>
    </message>
    <message>
        <source>The best results could not be saved in %1 (%2). The game goes on.</source>
        <translation>Nejlepší výsledky nelze uložit do souboru %1 (%2). Hra pokračuje.</translation>
    </message>
    <message>
        <source>not a results file</source>
        <translation>nejde o soubor s výsledky</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>složku nelze vytvořit</translation>
    </message>
    <message>
        <source>a result makes no sense</source>
        <translation>některý výsledek nedává smysl</translation>
    </message>
    <message>
        <source>%1, alone: fewest moves %2, shortest time %3</source>
        <translation>%1, jeden hráč: nejméně tahů %2, nejkratší čas %3</translation>
    </message>
    <message>
        <source>%1, against the computer (%2): fewest moves %3, shortest time %4</source>
        <translation>%1, proti počítači (%2): nejméně tahů %3, nejkratší čas %4</translation>
    </message>
    <message>
        <source>No results yet.</source>
        <translation>Zatím žádné výsledky.</translation>
    </message>
    <message>
        <source>Clear all best results? This cannot be undone.</source>
        <translation>Smazat všechny nejlepší výsledky? Tento krok nelze vrátit.</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Počítač</translation>
    </message>
    <message>
        <source>New best: fewest moves (%1) and shortest time (%2).</source>
        <translation>Nový rekord: nejméně tahů (%1) a nejkratší čas (%2).</translation>
    </message>
    <message>
        <source>New best: fewest moves (%1).</source>
        <translation>Nový rekord: nejméně tahů (%1).</translation>
    </message>
    <message>
        <source>New best: shortest time (%1).</source>
        <translation>Nový rekord: nejkratší čas (%1).</translation>
    </message>
    <message>
        <source>%1 moves.</source>
        <translation>Na tahu je %1.</translation>
    </message>
    <message>
        <source>%1 found a pair: %2.</source>
        <translation>%1 má pár: %2.</translation>
    </message>
    <message>
        <source>No pair.</source>
        <translation>Není to pár.</translation>
    </message>
    <message>
        <source>%1 turned %2.</source>
        <translation>%1 otáčí kartu: %2.</translation>
    </message>
    <message>
        <source>Game over. %1 wins.</source>
        <translation>Konec hry. %1 vyhrává.</translation>
    </message>
    <message>
        <source>Game over. Draw.</source>
        <translation>Konec hry. Remíza.</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Snadná</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normální</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Těžká</translation>
    </message>
    <message>
        <source>Games on the network:</source>
        <translation>Hry v síti:</translation>
    </message>
    <message>
        <source>Looking for games...</source>
        <translation>Hledám hry...</translation>
    </message>
    <message>
        <source>Choose a game to connect to it as its client.</source>
        <translation>Vyberte hru, ke které se chcete připojit jako klient.</translation>
    </message>
    <message>
        <source>Discovery is unavailable (no Avahi daemon); type the server&apos;s address.</source>
        <translation>Vyhledávání her není k dispozici (neběží démon Avahi); zadejte adresu serveru.</translation>
    </message>
    <message>
        <source>%1 on %2 (%3)</source>
        <translation>%1 na počítači %2 (%3)</translation>
    </message>
    <message>
        <source>The server closed the connection before the game started.</source>
        <translation>Server ukončil spojení dříve, než hra začala.</translation>
    </message>
    <message>
        <source>The server did not start the game within 10 seconds. The connection is closed.</source>
        <translation>Server nezačal hru do 10 sekund. Spojení je ukončeno.</translation>
    </message>
    <message>
        <source>%1 has left the game.</source>
        <translation>%1 odchází ze hry.</translation>
    </message>
    <message>
        <source>%1 has left the game.
Do you want to start a new game?</source>
        <translation>%1 odchází ze hry.
Chcete začít novou hru?</translation>
    </message>
    <message>
        <source>IPv4 addresses:</source>
        <translation>Adresy IPv4:</translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation>Název počítače:</translation>
    </message>
    <message>
        <source>IPv6 addresses:</source>
        <translation>Adresy IPv6:</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(žádné)</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>Spojení se serverem bylo přerušeno.</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program.
The game tries to listen on it again every second, until it is free or you cancel.</source>
        <translation>Port %1 používá jiný program.
Hra se na něm každou sekundu znovu pokusí naslouchat, dokud se neuvolní nebo dokud akci nezrušíte.</translation>
    </message>
    <message>
        <source>Port %1 in use</source>
        <translation>Port %1 je obsazen</translation>
    </message>
    <message>
        <source>Port %1 is free now: waiting for a client.</source>
        <translation>Port %1 je nyní volný: čekáme na klienta.</translation>
    </message>
    <message>
        <source>Looking up %1...</source>
        <translation>Vyhledávám %1...</translation>
    </message>
    <message>
        <source>Trying %1</source>
        <translation>Zkouším %1</translation>
    </message>
    <message>
        <source>No address found for %1</source>
        <translation>Pro %1 nebyla nalezena žádná adresa</translation>
    </message>
    <message>
        <source>car</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>racing car</source>
        <translation>závodní auto</translation>
    </message>
    <message>
        <source>police car</source>
        <translation>policejní auto</translation>
    </message>
    <message>
        <source>ambulance</source>
        <translation>sanitka</translation>
    </message>
    <message>
        <source>fire engine</source>
        <translation>hasičské auto</translation>
    </message>
    <message>
        <source>delivery truck</source>
        <translation>dodávka</translation>
    </message>
    <message>
        <source>tractor</source>
        <translation>traktor</translation>
    </message>
    <message>
        <source>bus</source>
        <translation>autobus</translation>
    </message>
    <message>
        <source>motorcycle</source>
        <translation>motorka</translation>
    </message>
    <message>
        <source>motor scooter</source>
        <translation>skútr</translation>
    </message>
    <message>
        <source>bicycle</source>
        <translation>kolo</translation>
    </message>
    <message>
        <source>kick scooter</source>
        <translation>koloběžka</translation>
    </message>
    <message>
        <source>auto rickshaw</source>
        <translation>motorová rikša</translation>
    </message>
    <message>
        <source>locomotive</source>
        <translation>lokomotiva</translation>
    </message>
    <message>
        <source>high-speed train</source>
        <translation>rychlovlak</translation>
    </message>
    <message>
        <source>mountain cableway</source>
        <translation>horská lanovka</translation>
    </message>
    <message>
        <source>airplane</source>
        <translation>letadlo</translation>
    </message>
    <message>
        <source>helicopter</source>
        <translation>vrtulník</translation>
    </message>
    <message>
        <source>rocket</source>
        <translation>raketa</translation>
    </message>
    <message>
        <source>flying saucer</source>
        <translation>létající talíř</translation>
    </message>
    <message>
        <source>sailboat</source>
        <translation>plachetnice</translation>
    </message>
    <message>
        <source>speedboat</source>
        <translation>motorový člun</translation>
    </message>
    <message>
        <source>ship</source>
        <translation>loď</translation>
    </message>
    <message>
        <source>dog</source>
        <translation>pes</translation>
    </message>
    <message>
        <source>cat</source>
        <translation>kočka</translation>
    </message>
    <message>
        <source>mouse</source>
        <translation>myš</translation>
    </message>
    <message>
        <source>hamster</source>
        <translation>křeček</translation>
    </message>
    <message>
        <source>rabbit</source>
        <translation>králík</translation>
    </message>
    <message>
        <source>fox</source>
        <translation>liška</translation>
    </message>
    <message>
        <source>bear</source>
        <translation>medvěd</translation>
    </message>
    <message>
        <source>panda</source>
        <translation>panda</translation>
    </message>
    <message>
        <source>tiger</source>
        <translation>tygr</translation>
    </message>
    <message>
        <source>lion</source>
        <translation>lev</translation>
    </message>
    <message>
        <source>cow</source>
        <translation>kráva</translation>
    </message>
    <message>
        <source>pig</source>
        <translation>prase</translation>
    </message>
    <message>
        <source>frog</source>
        <translation>žába</translation>
    </message>
    <message>
        <source>monkey</source>
        <translation>opice</translation>
    </message>
    <message>
        <source>chicken</source>
        <translation>slepice</translation>
    </message>
    <message>
        <source>penguin</source>
        <translation>tučňák</translation>
    </message>
    <message>
        <source>bird</source>
        <translation>pták</translation>
    </message>
    <message>
        <source>baby chick</source>
        <translation>kuřátko</translation>
    </message>
    <message>
        <source>owl</source>
        <translation>sova</translation>
    </message>
    <message>
        <source>horse</source>
        <translation>kůň</translation>
    </message>
    <message>
        <source>unicorn</source>
        <translation>jednorožec</translation>
    </message>
    <message>
        <source>honeybee</source>
        <translation>včela</translation>
    </message>
    <message>
        <source>ladybird</source>
        <translation>beruška</translation>
    </message>
    <message>
        <source>butterfly</source>
        <translation>motýl</translation>
    </message>
    <message>
        <source>turtle</source>
        <translation>želva</translation>
    </message>
    <message>
        <source>octopus</source>
        <translation>chobotnice</translation>
    </message>
    <message>
        <source>tropical fish</source>
        <translation>tropická ryba</translation>
    </message>
    <message>
        <source>dolphin</source>
        <translation>delfín</translation>
    </message>
    <message>
        <source>whale</source>
        <translation>velryba</translation>
    </message>
    <message>
        <source>giraffe</source>
        <translation>žirafa</translation>
    </message>
    <message>
        <source>elephant</source>
        <translation>slon</translation>
    </message>
    <message>
        <source>flag of Czechia</source>
        <translation>vlajka Česka</translation>
    </message>
    <message>
        <source>flag of Slovakia</source>
        <translation>vlajka Slovenska</translation>
    </message>
    <message>
        <source>flag of Germany</source>
        <translation>vlajka Německa</translation>
    </message>
    <message>
        <source>flag of France</source>
        <translation>vlajka Francie</translation>
    </message>
    <message>
        <source>flag of the United Kingdom</source>
        <translation>vlajka Spojeného království</translation>
    </message>
    <message>
        <source>flag of the United States</source>
        <translation>vlajka Spojených států</translation>
    </message>
    <message>
        <source>flag of Japan</source>
        <translation>vlajka Japonska</translation>
    </message>
    <message>
        <source>flag of Canada</source>
        <translation>vlajka Kanady</translation>
    </message>
    <message>
        <source>flag of Brazil</source>
        <translation>vlajka Brazílie</translation>
    </message>
    <message>
        <source>flag of Switzerland</source>
        <translation>vlajka Švýcarska</translation>
    </message>
    <message>
        <source>flag of Sweden</source>
        <translation>vlajka Švédska</translation>
    </message>
    <message>
        <source>flag of Greece</source>
        <translation>vlajka Řecka</translation>
    </message>
    <message>
        <source>flag of Spain</source>
        <translation>vlajka Španělska</translation>
    </message>
    <message>
        <source>flag of South Korea</source>
        <translation>vlajka Jižní Koreje</translation>
    </message>
    <message>
        <source>flag of China</source>
        <translation>vlajka Číny</translation>
    </message>
    <message>
        <source>flag of India</source>
        <translation>vlajka Indie</translation>
    </message>
    <message>
        <source>flag of South Africa</source>
        <translation>vlajka Jihoafrické republiky</translation>
    </message>
    <message>
        <source>flag of Australia</source>
        <translation>vlajka Austrálie</translation>
    </message>
    <message>
        <source>flag of Israel</source>
        <translation>vlajka Izraele</translation>
    </message>
    <message>
        <source>flag of Ukraine</source>
        <translation>vlajka Ukrajiny</translation>
    </message>
    <message>
        <source>flag of Poland</source>
        <translation>vlajka Polska</translation>
    </message>
    <message>
        <source>flag of Jamaica</source>
        <translation>vlajka Jamajky</translation>
    </message>
    <message>
        <source>flag of Kenya</source>
        <translation>vlajka Keni</translation>
    </message>
    <message>
        <source>red heart</source>
        <translation>červené srdce</translation>
    </message>
    <message>
        <source>love letter</source>
        <translation>milostný dopis</translation>
    </message>
    <message>
        <source>rose</source>
        <translation>růže</translation>
    </message>
    <message>
        <source>bouquet</source>
        <translation>kytice</translation>
    </message>
    <message>
        <source>ring</source>
        <translation>prsten</translation>
    </message>
    <message>
        <source>kiss mark</source>
        <translation>otisk rtů</translation>
    </message>
    <message>
        <source>smiling face with heart-eyes</source>
        <translation>usměvavý obličej se srdíčky místo očí</translation>
    </message>
    <message>
        <source>couple with heart</source>
        <translation>pár se srdcem</translation>
    </message>
    <message>
        <source>wedding</source>
        <translation>svatba</translation>
    </message>
    <message>
        <source>person with veil</source>
        <translation>osoba se závojem</translation>
    </message>
    <message>
        <source>cake</source>
        <translation>dort</translation>
    </message>
    <message>
        <source>chocolate bar</source>
        <translation>čokoláda</translation>
    </message>
    <message>
        <source>strawberry</source>
        <translation>jahoda</translation>
    </message>
    <message>
        <source>cherry blossom</source>
        <translation>třešňový květ</translation>
    </message>
    <message>
        <source>sunflower</source>
        <translation>slunečnice</translation>
    </message>
    <message>
        <source>gem stone</source>
        <translation>drahokam</translation>
    </message>
    <message>
        <source>wrapped gift</source>
        <translation>zabalený dárek</translation>
    </message>
    <message>
        <source>teddy bear</source>
        <translation>plyšový medvídek</translation>
    </message>
    <message>
        <source>swan</source>
        <translation>labuť</translation>
    </message>
    <message>
        <source>violin</source>
        <translation>housle</translation>
    </message>
    <message>
        <source>Against the Computer</source>
        <translation>Proti počítači</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Obtížnost:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Best Results...</source>
        <translation>Nejlepší výsledky...</translation>
    </message>
    <message>
        <source>Best Results</source>
        <translation>Nejlepší výsledky</translation>
    </message>
    <message>
        <source>%1 says: %2</source>
        <translation>%1 píše: %2</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>soubor je příliš velký</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>nejde o běžný soubor</translation>
    </message>
    <message>
        <source>another copy of the game is saving its results</source>
        <translation>jiná spuštěná hra právě ukládá své výsledky</translation>
    </message>
    <message>
        <source>Looked in the folders %1</source>
        <translation>Hledáno ve složkách %1</translation>
    </message>
    <message>
        <source>shopping cart</source>
        <translation>nákupní vozík</translation>
    </message>
    <message>
        <source>skateboard</source>
        <translation>skateboard</translation>
    </message>
    <message>
        <source>roller skate</source>
        <translation>kolečková brusle</translation>
    </message>
    <message>
        <source>manual wheelchair</source>
        <translation>invalidní vozík</translation>
    </message>
    <message>
        <source>sled</source>
        <translation>sáňky</translation>
    </message>
    <message>
        <source>parachute</source>
        <translation>padák</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>družice</translation>
    </message>
    <message>
        <source>rowing boat</source>
        <translation>loďka na vesla</translation>
    </message>
    <message>
        <source>metro</source>
        <translation>metro</translation>
    </message>
    <message>
        <source>flamingo</source>
        <translation>plameňák</translation>
    </message>
    <message>
        <source>flag of Saudi Arabia</source>
        <translation>vlajka Saúdské Arábie</translation>
    </message>
    <message>
        <source>flag of Seychelles</source>
        <translation>vlajka Seychel</translation>
    </message>
    <message>
        <source>flag of Bhutan</source>
        <translation>vlajka Bhútánu</translation>
    </message>
    <message>
        <source>flag of North Macedonia</source>
        <translation>vlajka Severní Makedonie</translation>
    </message>
    <message>
        <source>flag of Sri Lanka</source>
        <translation>vlajka Srí Lanky</translation>
    </message>
    <message>
        <source>flag of Nepal</source>
        <translation>vlajka Nepálu</translation>
    </message>
    <message>
        <source>flag of Kiribati</source>
        <translation>vlajka Kiribati</translation>
    </message>
    <message>
        <source>flag of Antigua and Barbuda</source>
        <translation>vlajka Antiguy a Barbudy</translation>
    </message>
    <message>
        <source>clinking glasses</source>
        <translation>přiťukávající si sklenky</translation>
    </message>
    <message>
        <source>candle</source>
        <translation>svíčka</translation>
    </message>
    <message>
        <source>crescent moon</source>
        <translation>půlměsíc</translation>
    </message>
    <message>
        <source>castle</source>
        <translation>hrad</translation>
    </message>
    <message>
        <source>woman dancing</source>
        <translation>tančící žena</translation>
    </message>
    <message>
        <source>bow and arrow</source>
        <translation>luk a šíp</translation>
    </message>
    <message>
        <source>ferris wheel</source>
        <translation>ruské kolo</translation>
    </message>
    <message>
        <source>carousel horse</source>
        <translation>koník z kolotoče</translation>
    </message>
    <message>
        <source>top hat</source>
        <translation>cylindr</translation>
    </message>
    <message>
        <source>sunrise</source>
        <translation>východ slunce</translation>
    </message>
    <message>
        <source>rainbow</source>
        <translation>duha</translation>
    </message>
    <message>
        <source>flag of Trinidad and Tobago</source>
        <translation>vlajka Trinidadu a Tobaga</translation>
    </message>
    <message>
        <source>picnic basket</source>
        <translation>košík na piknik</translation>
    </message>
    <message>
        <source>Player: </source>
        <translation>Hráč: </translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>d. M. yyyy</translation>
    </message>
    <message>
        <source>You found all %1 pairs in %2 moves and %3.</source>
        <translation>Našli jste všech %1 párů za %2 tahů a %3.</translation>
    </message>
    <message>
        <source>No new best: the best are %1 moves and %2.</source>
        <translation>Rekord to není: nejméně tahů je %1, nejkratší čas %2.</translation>
    </message>
    <message>
        <source>Do you want to play again?</source>
        <translation>Chcete hrát znovu?</translation>
    </message>
    <message>
        <source>Game over. %1</source>
        <translation>Konec hry. %1</translation>
    </message>
    <message>
        <source>Human1</source>
        <translation>Hráč 1</translation>
    </message>
    <message>
        <source>Human2</source>
        <translation>Hráč 2</translation>
    </message>
    <message>
        <source>The computer name %1 is unknown.
Check the name, or type the server&apos;s IP address instead.</source>
        <translation>Název počítače %1 je neznámý.
Zkontrolujte název, nebo místo něj zadejte IP adresu serveru.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Podrobnosti</translation>
    </message>
    <message>
        <source>Waiting for the other player to join...</source>
        <translation>Čekáme, až se připojí druhý hráč...</translation>
    </message>
    <message>
        <source>The other player types one of these as the server&apos;s address:</source>
        <translation>Druhý hráč zadá jako adresu serveru jednu z těchto:</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Připojujeme se k %1...</translation>
    </message>
    <message>
        <source>Connected. Press OK to start the game.</source>
        <translation>Spojeno. Hru zahájíte tlačítkem OK.</translation>
    </message>
    <message>
        <source>The other player left. Waiting for another player...</source>
        <translation>Druhý hráč odešel. Čekáme na dalšího hráče...</translation>
    </message>
    <message>
        <source>Another program is using port %1. Trying again every second...</source>
        <translation>Port %1 používá jiný program. Zkoušíme to znovu každou sekundu...</translation>
    </message>
    <message>
        <source>The network cannot be used on this computer.</source>
        <translation>Na tomto počítači nelze použít síť.</translation>
    </message>
    <message>
        <source>The server cannot be reached at this address.</source>
        <translation>Server na této adrese není dosažitelný.</translation>
    </message>
    <message>
        <source>No computer of this name is known.</source>
        <translation>Počítač tohoto názvu není znám.</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Jak hrát</translation>
    </message>
    <message>
        <source>Sixty-four cards lie face down: 32 pairs of pictures.

On your turn, turn two cards: click them, or move to them with the arrow keys and press Space or Enter. A pair is yours, and you turn two more cards. Two different pictures are turned face down again a second later, and the other player moves.

Remember where each picture lies. When all the pairs are taken, the player with the most pairs wins.

Game, New Game starts a game alone, with a friend at this computer, against the computer or with a friend over the network.</source>
        <translation>Šedesát čtyři karty leží obrázkem dolů: 32 dvojic obrázků.

Když jste na tahu, otočte dvě karty: klepněte na ně, nebo na ně přejděte šipkami a stiskněte mezerník nebo Enter. Dvojice je vaše a otáčíte další dvě karty. Dva různé obrázky se po vteřině zase otočí dolů a na tahu je druhý hráč.

Pamatujte si, kde který obrázek leží. Když jsou všechny dvojice sebrané, vyhrává hráč s nejvíce dvojicemi.

Hra, Nová hra spustí hru o samotě, s přítelem u tohoto počítače, proti počítači nebo s přítelem po síti.</translation>
    </message>
    <message>
        <source>How to Play	F1</source>
        <translation>Jak hrát	F1</translation>
    </message>
    <message>
        <source>Full Screen	F11</source>
        <translation>Celá obrazovka	F11</translation>
    </message>
    <message>
        <source>Leave the network game? It ends for your partner too.</source>
        <translation>Opustit síťovou hru? Skončí i pro vašeho spoluhráče.</translation>
    </message>
    <message>
        <source>A game is in progress. Quit anyway? The game will be lost.</source>
        <translation>Hra právě probíhá. Přesto skončit? Rozehraná hra se ztratí.</translation>
    </message>
    <message>
        <source>Show the rules of the game
How to Play</source>
        <translation>Zobrazit pravidla hry
Jak hrát</translation>
    </message>
    <message>
        <source>Show the game on the whole screen, or leave it
Full Screen</source>
        <translation>Zobrazit hru na celé obrazovce, nebo se vrátit do okna
Celá obrazovka</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The line is as long as one message can carry.</source>
        <translation>Řádek je tak dlouhý, jak jen jedna zpráva unese.</translation>
    </message>
    <message>
        <source>The game on this server already has two players.</source>
        <translation>Hra na tomto serveru už má oba hráče.</translation>
    </message>
    <message>
        <source>no card</source>
        <translation>bez karty</translation>
    </message>
    <message>
        <source>Player %1: </source>
        <translation>Hráč %1: </translation>
    </message>
    <message>
        <source>Triples: </source>
        <translation>Trojice: </translation>
    </message>
    <message>
        <source>Quartets: </source>
        <translation>Čtveřice: </translation>
    </message>
    <message numerus="yes">
        <source>You found all %n groups in %1 moves and %2.</source>
        <translation>
            <numerusform>Našli jste %n skupinu za %1 tahů a %2.</numerusform>
            <numerusform>Našli jste všechny %n skupiny za %1 tahů a %2.</numerusform>
            <numerusform>Našli jste všech %n skupin za %1 tahů a %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Draw between %1. Do you want to play again?</source>
        <translation>Remíza mezi: %1. Chcete hrát znovu?</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 found a group: %2.</source>
        <translation>%1 má skupinu: %2.</translation>
    </message>
    <message>
        <source>No group.</source>
        <translation>Není to skupina.</translation>
    </message>
    <message>
        <source>Game over. Draw between %1.</source>
        <translation>Konec hry. Remíza mezi: %1.</translation>
    </message>
    <message>
        <source>Computer %1</source>
        <translation>Počítač %1</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Hráč %1</translation>
    </message>
    <message>
        <source>Board:</source>
        <translation>Hrací plocha:</translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2 (%n cards)</source>
        <translation>
            <numerusform>%1 × %2 (%n karta)</numerusform>
            <numerusform>%1 × %2 (%n karty)</numerusform>
            <numerusform>%1 × %2 (%n karet)</numerusform>
        </translation>
    </message>
    <message>
        <source>Cards in a group:</source>
        <translation>Karet ve skupině:</translation>
    </message>
    <message>
        <source>Pairs</source>
        <translation>Páry</translation>
    </message>
    <message>
        <source>Threes</source>
        <translation>Trojice</translation>
    </message>
    <message>
        <source>Fours</source>
        <translation>Čtveřice</translation>
    </message>
    <message>
        <source>More players:</source>
        <translation>Další hráči:</translation>
    </message>
    <message>
        <source>Player %1:</source>
        <translation>Hráč %1:</translation>
    </message>
    <message>
        <source>Who plays player %1</source>
        <translation>Kdo hraje za hráče %1</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Člověk</translation>
    </message>
    <message>
        <source>Computer (%1)</source>
        <translation>Počítač (%1)</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Předvolby...</translation>
    </message>
    <message>
        <source>The preferences could not be saved. They apply until gemino is closed.</source>
        <translation>Předvolby nelze uložit. Platí, dokud gemino nezavřete.</translation>
    </message>
    <message>
        <source>The cards stay up until you press a key.</source>
        <translation>Karty zůstanou otočené, dokud nestisknete klávesu.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Předvolby</translation>
    </message>
    <message>
        <source>Cards that do not match stay up</source>
        <translation>Karty, které k sobě nepatří, zůstanou otočené</translation>
    </message>
    <message>
        <source>For:</source>
        <translation>Po dobu:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Until I click or press a key</source>
        <translation>Dokud neklepnu nebo nestisknu klávesu</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Statistika...</translation>
    </message>
    <message>
        <source>The statistics in %1 could not be read (%2). The file was set aside as %3 and the statistics start anew.</source>
        <translation>Statistiku v souboru %1 nelze přečíst (%2). Soubor byl odložen jako %3 a statistika začíná znovu.</translation>
    </message>
    <message>
        <source>The statistics in %1 could not be read (%2) nor set aside. The file is left as it is, and this session&apos;s games will not be counted.</source>
        <translation>Statistiku v souboru %1 nelze přečíst (%2) ani odložit. Soubor zůstává, jak je, a hry této relace se nezapočítají.</translation>
    </message>
    <message>
        <source>The statistics could not be saved in %1 (%2). The game goes on.</source>
        <translation>Statistiku nelze uložit do složky %1 (%2). Hra pokračuje.</translation>
    </message>
    <message>
        <source>not a statistics file</source>
        <translation>nejde o soubor statistiky</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistika</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Vynulovat</translation>
    </message>
    <message>
        <source>No games yet.</source>
        <translation>Zatím žádné hry.</translation>
    </message>
    <message>
        <source>Reset all statistics? This cannot be undone.</source>
        <translation>Vynulovat celou statistiku? Tento krok nelze vrátit.</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Alone</source>
        <translation>Bez soupeře</translation>
    </message>
    <message>
        <source>Card set</source>
        <translation>Sada karet</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Hrací plocha</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <source>Opponent</source>
        <translation>Soupeř</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Odehráno</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Výhry</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Prohry</translation>
    </message>
    <message>
        <source>Longest streak</source>
        <translation>Nejdelší série</translation>
    </message>
    <message>
        <source>Current streak</source>
        <translation>Současná série</translation>
    </message>
    <message>
        <source>Fewest moves</source>
        <translation>Nejméně tahů</translation>
    </message>
    <message>
        <source>Shortest time</source>
        <translation>Nejkratší čas</translation>
    </message>
    <message>
        <source>The server chose a %1 × %2 board of pairs.</source>
        <translation>Server zvolil hrací plochu %1 × %2 s dvojicemi.</translation>
    </message>
    <message>
        <source>The server chose a %1 × %2 board with groups of three.</source>
        <translation>Server zvolil hrací plochu %1 × %2 se skupinami po třech kartách.</translation>
    </message>
    <message>
        <source>The server chose a %1 × %2 board with groups of four.</source>
        <translation>Server zvolil hrací plochu %1 × %2 se skupinami po čtyřech kartách.</translation>
    </message>
    <message>
        <source>The server chose a game this gemino cannot play. The connection is closed.</source>
        <translation>Server zvolil hru, kterou tento gemino neumí hrát. Spojení je ukončeno.</translation>
    </message>
    <message>
        <source>The other player&apos;s gemino can play only the 10 × 7 board of pairs.</source>
        <translation>Gemino druhého hráče umí hrát jen na hrací ploše 10 × 7 s dvojicemi.</translation>
    </message>
    <message>
        <source>Continue the last game?</source>
        <translation>Pokračovat v poslední hře?</translation>
    </message>
    <message>
        <source>The game could not be kept in %1 (%2). Quit anyway? The game will be lost.</source>
        <translation>Hru nešlo uložit do %1 (%2). Přesto skončit? Rozehraná hra se ztratí.</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read (%2). The file was set aside as %3 and a new game starts.</source>
        <translation>Uloženou hru v %1 nešlo přečíst (%2). Soubor byl odložen jako %3 a začíná nová hra.</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read (%2) nor set aside. A new game starts.</source>
        <translation>Uloženou hru v %1 nešlo přečíst (%2) ani odložit. Začíná nová hra.</translation>
    </message>
    <message>
        <source>not a saved game</source>
        <translation>nejde o uloženou hru</translation>
    </message>
    <message>
        <source>it was saved by another version of the game</source>
        <translation>uložila ji jiná verze hry</translation>
    </message>
    <message>
        <source>a value in it makes no sense</source>
        <translation>některá hodnota v něm nedává smysl</translation>
    </message>
    <message>
        <source>a move in it cannot be played</source>
        <translation>tah v něm nelze zahrát</translation>
    </message>
</context>
</TS>
